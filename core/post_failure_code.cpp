// Kept apart from post_error.cpp: the external that opens no channel needs only this one.
#include "external.h"

namespace kelvane {

void post_failure_code(int32_t code, const char *format, ...)
{
    char text[POST_BUFFER];
    va_list args;
    va_start(args, format);
    vformat_text(text, sizeof text, format, args);
    va_end(args);
    object_post(nullptr, "%s: 0x%x", text, static_cast<unsigned>(code));
}

}  // namespace kelvane
