// How the transcripts write a floating value: the shortest text that reads back to the same
// value at the value's own precision, always with a decimal point or an exponent, so that a
// float can be told from a long. Plain decimals are used unless the value is very large or small.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelvane {

template <class Float>
std::string number_text(Float value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char text[64];
    int precision = 1;
    for (; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (static_cast<Float>(std::strtod(text, nullptr)) == value)
            break;
    }
    std::string result = text;
    size_t e = result.find('e');
    if (e != std::string::npos) {
        int exponent = std::atoi(result.c_str() + e + 1);
        if (exponent >= -7 && exponent < 16) {
            int decimals = precision - 1 - exponent;
            std::snprintf(text, sizeof text, "%.*f", decimals > 0 ? decimals : 0, static_cast<double>(value));
            result = text;
        }
    }
    if (result.find_first_of(".e") == std::string::npos)
        result += ".0";
    return result;
}

}  // namespace kelvane
