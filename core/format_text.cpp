#include "external.h"

#include <cstdio>

namespace kelvane {

void vformat_text(char *buffer, size_t size, const char *format, va_list args)
{
    if (size == 0)
        return;
    if (std::vsnprintf(buffer, size, format, args) < 0)
        buffer[0] = '\0';
}

void format_text(char *buffer, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vformat_text(buffer, size, format, args);
    va_end(args);
}

}  // namespace kelvane
