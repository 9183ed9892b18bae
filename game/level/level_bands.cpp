/*
 * Answers level questions from fixed tables and keeps no state. BandFor picks the function of the
 * mode, which tests the level against its ranges, builds a Band through Make and, in some modes,
 * adds the log lines. A mode or level outside the tables gives nullopt instead of a default band,
 * so a caller must test the result before using it. PanelFor, InfoObjective and SkyIndex are
 * separate lookups on the same mode numbers, and the first two must agree on the objective
 * numbers.
 */
#include "game/level/level_bands.h"

#include <array>

#include "game/level/level_clock.h"

namespace LevelBands {

namespace {

// The per-level column of a five-level band, for level lo + i.
template <class T>
T Pick(const std::array<T, 5>& column, int level, int lo) {
    // There is no bounds check: level must lie in lo to lo + 4, which the callers ensure with
    // InRange. Level 8 with lo 6 reads column[2].
    return column[static_cast<size_t>(level - lo)];
}

// Left at their defaults, list and set mean that the level wakes no extra fish. The logs start
// empty for the caller to fill.
Band Make(float clock, int target, FishList list = FishList::None, int set = -1) {
    return Band{clock, target, list, set, {}};
}

std::string Tail(const char* head, int target) {
    return head + std::to_string(target);
}

// " 11 - 15 - ", the clock, "--", the level.
std::string MiddleLog(float clock, int level) {
    // Stream level 11 has a clock of 120 and gives " 11 - 15 - 120--11". The head is fixed, so
    // boat levels 16 to 20 carry it too.
    return " 11 - 15 - " + LevelClock::Decimal(clock) + "--" + std::to_string(level);
}

}  // namespace

bool IsListedMode(int mode) {
    // PanelFor and the menu index five-entry arrays with mode - 1 after this test, so widening the
    // range means lengthening those arrays as well.
    return mode >= kNormal && mode <= kForest;
}
bool IsLevelInList(int level) {
    return InRange(level, kFirstLevel, kLastLevel);
}

// The target equals the level up to level 10, then stays at 8: level 7 asks for 7 fish in 45
// seconds, level 18 for 8 in 400.
std::optional<Band> SimpleBand(int level) {
    Band b;
    if (InRange(level, 1, 5)) {
        b = Make(level <= 2 ? 60.0f : 100.0f, level);
        b.logs = {Tail(" 1 - 5 -- ", b.target)};
    } else if (InRange(level, 6, 10)) {
        b = Make(45, level);
        b.logs = {Tail(" 6 - 10 - ", b.target)};
    } else if (InRange(level, 11, 15)) {
        b = Make(200, 8);
        b.logs = {" 11 - 15"};
    } else if (InRange(level, 16, 20)) {
        b = Make(400, 8);
        b.logs = {Tail(" 16 - 20  ", b.target)};
    } else {
        return std::nullopt;
    }
    return b;
}

// Levels 6 to 10 and 16 to 20 share one row of targets and colour set 0; only the clock differs.
// Level 18 reads entry 2, so 3 fish in 50 seconds.
std::optional<Band> StreamBand(int level) {
    static constexpr std::array<int, 5> kColourTargets{1, 2, 3, 4, 4};
    Band b;
    if (InRange(level, 1, 5)) {
        b = Make(level <= 2 ? 60.0f : 100.0f, level);
        b.logs = {Tail(" 1 - 5 -- ", b.target)};
    } else if (InRange(level, 6, 10)) {
        b = Make(45, Pick(kColourTargets, level, 6), FishList::Color, 0);
        b.logs = {Tail(" 6 - 10 - ", b.target)};
    } else if (InRange(level, 11, 15)) {
        static constexpr std::array<float, 5> kClock{120, 130, 180, 200, 250};
        static constexpr std::array<int, 5> kTarget{2, 4, 5, 6, 8};
        b = Make(Pick(kClock, level, 11), Pick(kTarget, level, 11));
        b.logs = {MiddleLog(b.clock, level)};
    } else if (InRange(level, 16, 20)) {
        b = Make(50, Pick(kColourTargets, level, 16), FishList::Color, 0);
        b.logs = {Tail(" 16 - 20  ", b.target)};
    } else {
        return std::nullopt;
    }
    return b;
}

std::optional<Band> BoatBand(int level) {
    // Sets 0 to 4 of the boat list belong to levels 11 to 15 and again to 16 to 20;
    // set 5 holds the fish of levels 1 to 10.
    constexpr int kEarlySet = 5;
    Band b;
    if (InRange(level, 1, 5)) {
        b = Make(level <= 2 ? 60.0f : 100.0f, level, FishList::Boat, kEarlySet);
        b.logs = {Tail(" 1 - 5 -- ", b.target), Tail(" 6 - 10 - ", b.target)};
    } else if (InRange(level, 6, 10)) {
        b = level <= 7 ? Make(150, 5, FishList::Boat, kEarlySet)
                       : Make(140, 4, FishList::Boat, kEarlySet);
        b.logs = {Tail(" 6 - 10 - ", b.target)};
    } else if (InRange(level, 11, 20)) {
        static constexpr std::array<float, 5> kClock{150, 150, 200, 250, 300};
        // Levels 11 and 16 both give 0, so the two blocks share clocks, targets and sets. Level 18
        // gives 2: 200 seconds, 3 fish, set 2.
        int i = (level - 11) % 5;
        b = Make(kClock[static_cast<size_t>(i)], i + 1, FishList::Boat, i);
        b.logs = {MiddleLog(b.clock, level)};
    } else {
        return std::nullopt;
    }
    return b;
}

std::optional<Band> SnowBand(int level) {
    constexpr int kSnowColourSet = 4;
    if (InRange(level, 1, 5)) return Make(level <= 2 ? 60.0f : 250.0f, level);
    if (InRange(level, 6, 10)) {
        static constexpr std::array<float, 5> kClock{250, 270, 270, 300, 300};
        static constexpr std::array<int, 5> kTarget{2, 3, 4, 5, 6};
        return Make(Pick(kClock, level, 6), Pick(kTarget, level, 6));
    }
    // Levels below 11 must be gone before the subtraction below, as a negative result would turn
    // into a huge size_t. What remains gives 0 to 9, the length of both rows.
    if (!InRange(level, 11, 20)) return std::nullopt;
    static constexpr std::array<float, 10> kClock{270, 270, 300, 300, 300, 300, 300, 320, 320, 350};
    static constexpr std::array<int, 10> kTarget{2, 2, 3, 3, 4, 2, 3, 4, 5, 6};
    size_t i = static_cast<size_t>(level - 11);
    // Level 16 is entry 5: 300 seconds for 2 fish, fewer than the 4 of level 15.
    Band b = Make(kClock[i], kTarget[i], FishList::Color, kSnowColourSet);
    if (level <= 12) b.logs = {"Enter"};  // the first row of the band holds 11 and 12
    return b;
}

std::optional<Band> ForestBand(int level) {
    constexpr int kForestColourSet = 3;
    static constexpr std::array<int, 5> kShortTargets{1, 2, 3, 4, 4};
    Band b;
    if (InRange(level, 1, 5)) {
        b = Make(level <= 2 ? 60.0f : 100.0f, level);
    } else if (InRange(level, 6, 10)) {
        b = Make(50, Pick(kShortTargets, level, 6));
    } else if (InRange(level, 11, 15)) {
        static constexpr std::array<float, 5> kClock{180, 180, 200, 250, 320};
        static constexpr std::array<int, 5> kTarget{2, 4, 4, 5, 5};
        b = Make(Pick(kClock, level, 11), Pick(kTarget, level, 11));
    } else if (InRange(level, 16, 20)) {
        b = Make(70, Pick(kShortTargets, level, 16));
    } else {
        return std::nullopt;
    }
    // Set after the branches because each forest level uses the same colour set. A level outside
    // the ranges has already returned.
    b.list = FishList::Color;
    b.set = kForestColourSet;
    return b;
}

std::optional<Band> BandFor(int mode, int level) {
    switch (mode) {
        case kNormal:
            return SimpleBand(level);
        case kStream:
            return StreamBand(level);
        case kBoat:
            return BoatBand(level);
        case kSnow:
            return SnowBand(level);
        case kForest:
            return ForestBand(level);
        default:
            return std::nullopt;
    }
}

std::optional<StartPanel> PanelFor(int mode, int level) {
    if (level == 1) {
        static constexpr std::array<int, 5> kFirstObjective{0, 1, 2, 5, 7};
        // Has to come before the next line, which uses mode - 1 as an index. Snow, mode 4, reads
        // entry 3 and so shows objective 5.
        if (!IsListedMode(mode)) return std::nullopt;
        return StartPanel{Panel::Start, kFirstObjective[static_cast<size_t>(mode - 1)], true};
    }
    // These help panels open at the levels where InfoObjective moves on to a new text: boat 5 and
    // 11, snow 11. Change a boundary there and the panel here must move with it.
    if (mode == kBoat && level == 5) return StartPanel{Panel::Help, 3, false};
    if (mode == kBoat && level == 11) return StartPanel{Panel::Help, 4, false};
    if (mode == kSnow && level == 11) return StartPanel{Panel::Help, 6, true};
    return std::nullopt;
}

// Boat level 4 gives 2, level 5 gives 3 and level 11 gives 4. The level is checked first because
// the mode cases alone would accept level 0 or 21.
std::optional<int> InfoObjective(int mode, int level) {
    if (!IsLevelInList(level)) return std::nullopt;
    switch (mode) {
        case kNormal:
            return 0;
        case kStream:
            return 1;
        case kBoat:
            return level <= 4 ? 2 : level <= 10 ? 3 : 4;
        case kSnow:
            return level <= 10 ? 5 : 6;
        case kForest:
            return 7;
        default:
            return std::nullopt;
    }
}

int SkyIndex(int mode) {
    switch (mode) {
        case kStream:
        case kBoat:
            return 2;
        case kSnow:
            return 1;
        // Normal and forest land here, and so does a mode outside the five.
        default:
            return 0;
    }
}

}  // namespace LevelBands
