// Floats as text without the locale: std::to_chars where the C++ library has it for
// floating point; the web build's library has it only for integers, and there the
// same texts come from printf's "%.*g" (the C locale is the only one a page has).
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tl {

namespace detail {

inline std::string PrintfFloatText(double v, int digits) {
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

inline std::string PrintfShortestFloatText(float v) {
    std::string text;
    for (int digits = 1; digits <= 9; ++digits) {
        text = PrintfFloatText(v, digits);
        if (std::strtof(text.c_str(), nullptr) == v) break;
    }
    return text;
}

}  // namespace detail

/// As printf's "%.<digits>g": up to `digits` significant digits, no trailing zeros.
inline std::string FloatText(double v, int digits) {
#if defined(__cpp_lib_to_chars)
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    return std::string(buf, r.ptr);
#else
    return detail::PrintfFloatText(v, digits);
#endif
}

/// The shortest text that reads back as the same float.
inline std::string ShortestFloatText(float v) {
#if defined(__cpp_lib_to_chars)
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    return detail::PrintfShortestFloatText(v);
#endif
}

}  // namespace tl
