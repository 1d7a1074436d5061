/*
 * Decodes tilde escapes in place, either directly or after a bounded copy into the caller's
 * buffer.
 */
#include "text_escapes.h"

#include <cstdlib>
#include <cstring>

namespace kelvane {

size_t decode_escapes(char *text)
{
    const char *in = text;
    char *out = text;
    // An escape is read whole before its single byte is written, so out never passes in: "~41b"
    // becomes "Ab".
    while (*in) {
        if (in[0] != '~') {
            *out++ = *in++;
        } else if (in[1] == '~') {
            *out++ = '~';
            in += 2;
        } else if (in[1] && in[2]) {
            const char digits[3] = {in[1], in[2], '\0'};
            *out++ = static_cast<char>(std::strtol(digits, nullptr, 16) & 0xff);
            in += 3;
        } else {
            break;  // a tilde without two characters after it: the text ends here
        }
    }
    *out = '\0';
    return std::strlen(text);
}

size_t copy_decoded(char *buffer, size_t size, const char *text)
{
    if (size == 0)
        return 0;
    // The zero fill supplies the terminator, which strncpy leaves out when text has size - 1
    // characters or more.
    std::memset(buffer, 0, size);
    std::strncpy(buffer, text ? text : "", size - 1);
    return decode_escapes(buffer);
}

}  // namespace kelvane
