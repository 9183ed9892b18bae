// Numbers in log lines, written as the game's diagnostics always showed them:
// up to seven significant digits, no trailing zeros ("-0.01", "4", "12.5").
#pragma once

#include <cstdio>
#include <string>

inline std::string NumberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}
