// Whether the library has a function of a given name: a script that makes a call fail must name
// one the library has, or the failure it sets up would never happen.
#include "sim.h"

#include <cstring>

#if defined(_WIN32)
#  define WIN32_LEAN_AND_MEAN
#  define NOMINMAX
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace kvsim {

namespace {
void anchor() {}  // an address inside this library, to find the library by
}  // namespace

bool library_exports(const char *function)
{
    if (!function || std::strncmp(function, "Kelvane", 7) != 0)
        return false;
#if defined(_WIN32)
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&anchor), &self))
        return false;
    return GetProcAddress(self, function) != nullptr;
#else
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&anchor), &info) || !info.dli_fname)
        return false;
    void *self = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!self)
        return false;
    const bool found = dlsym(self, function) != nullptr;
    dlclose(self);
    return found;
#endif
}

}  // namespace kvsim
