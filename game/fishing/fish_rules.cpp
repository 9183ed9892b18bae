/*
 * Answers questions about catches and levels from the arguments alone, keeping no state, so the
 * order of calls does not matter.
 */
#include "game/fishing/fish_rules.h"

#include "game/level/level_bands.h"

namespace FishRules {

using LevelBands::InRange;
using LevelBands::kBoat;
using LevelBands::kForest;
using LevelBands::kSnow;
using LevelBands::kStream;
using LevelBands::kTimed;

bool CatchAddsTime(int mode, int level, std::string_view tag) {
    // Both halves must hold: in kSnow at level 8 the level earns, yet a fish tagged "other" adds
    // no time while a bonus fish does.
    const bool fishMayEarn = (mode != kSnow && mode != kBoat) || tag == kBonusTag;
    const bool levelEarns = InRange(level, 6, 10) || InRange(level, 16, 20) || mode == kTimed;
    return fishMayEarn && levelEarns;
}

std::string CountText(int mode, int count, int total) {
    if (mode == kTimed) return std::to_string(count);
    return std::to_string(count) + " / " + std::to_string(total);
}

bool IsColourLevel(int mode, int level) {
    return (mode == kStream && InRange(level, 6, 10)) || mode == kBoat || mode == kSnow ||
           mode == kForest;
}

}  // namespace FishRules
