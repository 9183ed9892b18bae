// Numbers in log lines, written as the game's diagnostics always showed them:
// up to seven significant digits, no trailing zeros ("-0.01", "4", "12.5"), as
// printf's "%.7g" writes them. The reel logs a number every step it turns, so the
// text is made without printf's format parsing and locale.
#pragma once

#include <string>

#include "platform/core/float_text.h"

inline std::string NumberText(float v) {
    return tl::FloatText(static_cast<double>(v), 7);
}
