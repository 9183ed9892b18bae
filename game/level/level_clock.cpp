/*
 * Formats clock times and plain numbers as text, without keeping state.
 */
#include "game/level/level_clock.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/float_text.h"

namespace LevelClock {

namespace {
// At least two digits, the sign in front of the padding: 5 -> "05", -1 -> "-01".
std::string TwoDigits(int v) {
    std::string digits = std::to_string(std::abs(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}
}  // namespace

std::string ClockText(float seconds) {
    // Floor, not a plain cast, because a cast rounds towards zero. At -0.5 the minute is -1 and
    // the remainder 59.5, which reads "-01 : 59 ".
    int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    int secs = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    return TwoDigits(minutes) + " : " + TwoDigits(secs) + " ";
}

std::string Decimal(float value) {
    return tl::ShortestFloatText(value);
}

}  // namespace LevelClock
