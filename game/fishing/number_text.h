// Numbers in log lines, written as the game's diagnostics always showed them:
// up to seven significant digits, no trailing zeros ("-0.01", "4", "12.5"), as
// printf's "%.7g" writes them. The reel logs a number every step it turns, so the
// text is made without printf's format parsing and locale.
#pragma once

#include <charconv>
#include <string>

inline std::string NumberText(float v) {
    char buf[32];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}
