// What every host we build does alike, written once for the host's own types: the atom
// functions the externals import and the formatting of console texts. `Types` names the host's
// atom, long, float and symbol types and its three type codes (as for typed_dispatch.h).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace kelvane {

template <class Types>
struct AtomFunctions {
    using Atom = typename Types::Atom;
    static void set_long(Atom *a, typename Types::Long v)
    {
        a->a_type = Types::kLong;
        a->a_w.w_long = v;
    }
    static void set_float(Atom *a, double v)
    {
        a->a_type = Types::kFloat;
        a->a_w.w_float = static_cast<typename Types::Float>(v);
    }
    static void set_symbol(Atom *a, typename Types::Symbol *s)
    {
        a->a_type = Types::kSymbol;
        a->a_w.w_sym = s;
    }
    // The atom's symbol, or `empty` when it holds none.
    static typename Types::Symbol *symbol(const Atom *a, typename Types::Symbol *(*empty)())
    {
        if (a && a->a_type == Types::kSymbol && a->a_w.w_sym)
            return a->a_w.w_sym;
        return empty();
    }
};

// printf-style formatting into a string of any length.
inline std::string vformat(const char *fmt, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (length < 0)
        return fmt;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace kelvane
