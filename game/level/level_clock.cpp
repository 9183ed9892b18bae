#include "game/level/level_clock.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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
    int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    int secs = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    return TwoDigits(minutes) + " : " + TwoDigits(secs) + " ";
}

std::string Decimal(float value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace LevelClock
