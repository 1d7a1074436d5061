// [kvsim]: switches the simulated device library from a patch. [kvsim live] (or the message
// "live 1") makes the library attach every channel that is open or opens later and stream its
// data events; "live 0" stops it. For tests, "storm N" starts N threads firing events at every
// open channel, "calm" stops them and prints how many handler calls they made.
// It links no device library: it looks the switch up in the one beside it, so that a folder
// with the real device library in its place still loads, and [kvsim] says it has none to switch.
#include <m_pd.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

t_class *kvsim_class = nullptr;

struct Kvsim {
    t_object header;
};

// The simulated library's switches; null when the device library is another one.
struct Simulation {
    std::string library;  // the device library's path
    void (*set_live)(int) = nullptr;
    int (*storm_start)(int) = nullptr;
    uint64_t (*storm_stop)() = nullptr;
};

// Looked up once, in the device library beside this file (the one the externals load).
const Simulation &simulation()
{
    static Simulation found;
    static bool looked = false;
    if (looked)
        return found;
    looked = true;
    Dl_info self{};
    if (dladdr(reinterpret_cast<void *>(&simulation), &self) == 0 || !self.dli_fname)
        return found;
    std::string folder = self.dli_fname;
    size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash);
    found.library = folder + "/libkelvane22.so";
    void *library = dlopen(found.library.c_str(), RTLD_NOW | RTLD_GLOBAL);  // kept open, as the externals keep it
    if (!library)
        return found;
    found.set_live = reinterpret_cast<void (*)(int)>(dlsym(library, "kvsim_set_live"));
    found.storm_start = reinterpret_cast<int (*)(int)>(dlsym(library, "kvsim_storm_start"));
    found.storm_stop = reinterpret_cast<uint64_t (*)()>(dlsym(library, "kvsim_storm_stop"));
    if (!found.set_live || !found.storm_start || !found.storm_stop)
        found.set_live = nullptr, found.storm_start = nullptr, found.storm_stop = nullptr;
    return found;
}

bool simulated(Kvsim *x, const char *message)
{
    if (simulation().set_live)
        return true;
    pd_error(x, "kvsim: %s: %s is not the simulated device library: nothing to switch", message,
             simulation().library.c_str());
    return false;
}

// The library's threads may be waiting for Pure Data's lock in a handler: joining them must
// not hold it.
template <class F>
void without_lock(F f)
{
    sys_unlock();
    f();
    sys_lock();
}

void kvsim_live(Kvsim *x, t_floatarg on)
{
    if (simulated(x, "live"))
        without_lock([on] { simulation().set_live(on != 0); });
}

void kvsim_storm(Kvsim *x, t_floatarg threads)
{
    if (simulated(x, "storm") && simulation().storm_start(static_cast<int>(threads)) != 0)
        pd_error(x, "kvsim: a storm is blowing already");
}

void kvsim_calm(Kvsim *x)
{
    if (!simulated(x, "calm"))
        return;
    unsigned long long calls = 0;
    without_lock([&calls] { calls = simulation().storm_stop(); });
    post("kvsim: storm made %llu handler calls", calls);
}

void *kvsim_new(t_symbol *, int argc, t_atom *argv)
{
    auto *x = reinterpret_cast<Kvsim *>(pd_new(kvsim_class));
    bool live = false;
    for (int i = 0; i < argc; ++i)
        if (argv[i].a_type == A_SYMBOL && std::strcmp(argv[i].a_w.w_symbol->s_name, "live") == 0)
            live = true;
        else
            pd_error(x, "kvsim: the only argument is \"live\"");
    if (!simulation().set_live)
        post("kvsim: %s is not the simulated device library: [kvsim] has nothing to switch, real devices attach "
             "by themselves", simulation().library.c_str());
    else if (live)
        without_lock([] { simulation().set_live(1); });
    return x;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void kvsim_setup(void)
{
    kvsim_class = class_new(gensym("kvsim"), reinterpret_cast<t_newmethod>(reinterpret_cast<void (*)()>(&kvsim_new)),
                            nullptr, sizeof(Kvsim), CLASS_DEFAULT, A_GIMME, A_NULL);
    class_addmethod(kvsim_class, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&kvsim_live)), gensym("live"),
                    A_FLOAT, A_NULL);
    class_addmethod(kvsim_class, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&kvsim_storm)),
                    gensym("storm"), A_FLOAT, A_NULL);
    class_addmethod(kvsim_class, reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(&kvsim_calm)), gensym("calm"),
                    A_NULL);
}
