// Kept apart from post_error.cpp: the external that opens no channel needs only this one.
#include "post_failure.h"

namespace kelvane {

void post_failure_code(int32_t code, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    post_failure<false>(code, format, args);
    va_end(args);
}

}  // namespace kelvane
