// How values look in a transcript: a long as digits, a float always with a decimal point
// (shortest text that reads back to the same value at the atom's own precision), a symbol
// in double quotes, so that 1, 1.0 and "1" can be told apart.
#pragma once

#include "maxapi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kelvane {

template <class Float>
std::string format_float(Float value)
{
    char text[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (static_cast<Float>(std::strtod(text, nullptr)) == value)
            break;
    }
    std::string result = text;
    if (result.find_first_of(".eEn") == std::string::npos)  // n: inf and nan stay as they are
        result += ".0";
    return result;
}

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
    case A_FLOAT: return format_float(a.a_w.w_float);
    case A_SYM: return quote(a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    default: return "?";
    }
}

}  // namespace kelvane
