// What every external file shares, with a channel or without one: its exported entry and the
// formatting of the texts it posts.
#pragma once

#include <external_record.h>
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

// Fills in the exported record. Everything it points to must be static: the record outlives main.
void describe_external(const kelvane_external_record &record);

// An external without a channel declares its record with these: what it is for, its families
// (its own first) and any arguments that a host must never show.
template <size_t F, size_t S>
void describe_external(const char *digest, const char *description, const char *const (&families)[F],
                       const kelvane_secret_argument (&secrets)[S])
{
    describe_external({digest, description, families, F, nullptr, 0, secrets, S});
}
template <size_t F>
void describe_external(const char *digest, const char *description, const char *const (&families)[F])
{
    describe_external({digest, description, families, F, nullptr, 0, nullptr, 0});
}

// Posts a failure with the library's code alone, without its description: "TEXT: 0xCODE"
// (post_error's line carries the description too).
void post_failure_code(int32_t code, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// The host keeps every handler as a `method`; it calls each back with its own exact type.
template <class F>
method as_method(F function)
{
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(function));
}

}  // namespace kelvane

// Every external exports this function, unmangled, and `kelvane_external_info`, which its main
// fills in (external_record.h): a host that knows it reads it after main, another ignores it.
#define KELVANE_EXTERNAL_MAIN extern "C" MAX_EXPORT int main(void)
extern "C" MAX_EXPORT kelvane_external_record kelvane_external_info;
