#include "game/fishing/fish_rules.h"

namespace FishRules {

namespace {
bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}
}  // namespace

bool CatchAddsTime(int mode, int level, std::string_view tag) {
    const bool fishMayEarn = (mode != 4 && mode != 3) || tag == kBonusTag;
    const bool levelEarns = InRange(level, 6, 10) || InRange(level, 16, 20) || mode == 6;
    return fishMayEarn && levelEarns;
}

std::string CountText(int mode, int count, int total) {
    if (mode == 6) return std::to_string(count);
    return std::to_string(count) + " / " + std::to_string(total);
}

bool IsColourLevel(int mode, int level) {
    return (mode == 2 && InRange(level, 6, 10)) || mode == 3 || mode == 4 || mode == 5;
}

}  // namespace FishRules
