/*
 * Posts failures with the library's description of the code, and turns function names or message
 * names into the selector symbols that make_selector stores in a caller's cache.
 */
#include "handler_kinds.h"
#include "post_failure.h"

#include <cstdarg>

namespace kelvane {

void post_error(int32_t code, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    post_failure<true>(code, format, args);
    va_end(args);
}

void selector_from_name(const char *name, char *out, size_t size)
{
    if (size == 0)
        return;
    size_t n = 0;
    for (; name[n] && n + 1 < size; ++n)
        out[n] = name[n];
    out[n] = '\0';
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    // Lowers a capital only when no second capital follows: DataInterval gives dataInterval, but
    // LEDCurrentLimit keeps its acronym. With an empty result the first test fails, so out[1] is
    // not read when size is 1.
    if (upper(out[0]) && !upper(out[1]))
        out[0] = static_cast<char>(out[0] - 'A' + 'a');
}

void selector_from_message(const char *message, char *out, size_t size)
{
    const char *name = message;
    // Each test stops at the terminator of a shorter name. getDutyCycle goes on as DutyCycle and
    // comes out as dutyCycle.
    if (name[0] == 'g' && name[1] == 'e' && name[2] == 't')
        name += 3;
    selector_from_name(name, out, size);
}

t_symbol *make_selector(std::atomic<t_symbol *> &cache, const char *name, bool from_message)
{
    // Two threads may both get here; gensym gives both the same symbol.
    char text[POST_BUFFER];
    if (from_message)
        selector_from_message(name, text, sizeof text);
    else
        selector_from_name(name, text, sizeof text);
    t_symbol *s = gensym(text);
    cache.store(s, std::memory_order_relaxed);
    return s;
}

}  // namespace kelvane
