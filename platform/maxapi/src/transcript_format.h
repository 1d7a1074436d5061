// How atoms look in a transcript: a long as digits, a float as number_text gives it at the
// atom's own precision, a symbol in double quotes, so that 1, 1.0 and "1" can be told apart.
#pragma once

#include "maxapi.h"
#include "number_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kelvane {

inline std::string quote(const char *text)
{
    std::string result = "\"";
    for (const char *p = text ? text : ""; *p; ++p) {
        if (*p == '"' || *p == '\\')
            result += '\\';
        result += *p;
    }
    return result + "\"";
}

inline std::string format_atom(const t_atom &a)
{
    switch (a.a_type) {
    case A_LONG: return std::to_string(static_cast<long long>(a.a_w.w_long));
    case A_FLOAT: return number_text(a.a_w.w_float);
    case A_SYM: return quote(a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    default: return "?";
    }
}

}  // namespace kelvane
