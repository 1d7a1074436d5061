// What every external file shares, with a channel or without one: its exported entry and the
// formatting of the texts it posts.
#pragma once

#include <maxapi.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace kelvane {

// Console texts are formatted into a buffer of this many bytes: longer ones are cut.
constexpr size_t POST_BUFFER = 256;

// Formats into a buffer of `size` bytes with bounded printf-style formatting: a longer result
// is cut to size-1 characters, and the buffer always ends with a terminator.
void format_text(char *buffer, size_t size, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
void vformat_text(char *buffer, size_t size, const char *format, va_list args);

// Posts a failure with the library's code alone, without its description: "TEXT: 0xCODE"
// (post_error's line carries the description too).
void post_failure_code(int32_t code, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// What the external is for, read by the documentation generator from the loaded file.
struct ExternalInfo {
    const char *digest;
    const char *description;
    const char *events;  // the selectors of its data events, separated by blanks
};
void describe_external(const char *digest, const char *description, const char *events = "");

// The host keeps every handler as a `method`; it calls each back with its own exact type.
template <class F>
method as_method(F function)
{
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(function));
}

}  // namespace kelvane

// Every external exports this function, unmangled, and `kelvane_external_info`, which its main
// fills in: a host ignores it, the documentation generator reads it.
#define KELVANE_EXTERNAL_MAIN extern "C" MAX_EXPORT int main(void)
extern "C" MAX_EXPORT kelvane::ExternalInfo kelvane_external_info;
