#include "external.h"

#include <cstdio>

namespace kelvane {

void vformat_text(char *buffer, size_t size, const char *format, va_list args)
{
    if (size == 0)
        return;
#if defined(_WIN32)
    // The system C library's formatting: the MinGW runtime's own printf would bring some 25 KB
    // of floating-point conversion into every external, whose texts need none of it. It leaves
    // a cut text without its terminator.
    int written = _vsnprintf(buffer, size, format, args);
    if (written < 0 || static_cast<size_t>(written) >= size)
        buffer[size - 1] = '\0';
#else
    if (std::vsnprintf(buffer, size, format, args) < 0)
        buffer[0] = '\0';
#endif
}

void format_text(char *buffer, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vformat_text(buffer, size, format, args);
    va_end(args);
}

}  // namespace kelvane
