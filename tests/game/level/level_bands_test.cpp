// The level tables as plain functions: what lies outside them, and the panel and
// info tables' edges.
#include "game/level/level_bands.h"

#include <gtest/gtest.h>

namespace LB = LevelBands;

// Levels run from 1 to 20 and modes from 1 to 5. The values tried sit just outside those edges and
// further off, and each must give an empty result, not the nearest band.
TEST(LevelBands, LevelsOutsideTheListHaveNoBand) {
    for (int mode = 1; mode <= 5; ++mode)
        for (int level : {-1, 0, 21, 100})
            EXPECT_FALSE(LB::BandFor(mode, level)) << mode << " " << level;
    for (int mode : {0, 6, 7}) EXPECT_FALSE(LB::BandFor(mode, 3)) << mode;
}

// Levels 11 and 16 both use set 0, and 15 and 20 both use set 4. The fish target and the clock
// repeat along with the set.
TEST(LevelBands, BoatShoalsRepeatEveryFiveLevelsFromEleven) {
    for (int level = 11; level <= 15; ++level) {
        auto a = LB::BoatBand(level), b = LB::BoatBand(level + 5);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->set, level - 11);
        EXPECT_EQ(b->set, a->set);
        EXPECT_EQ(b->target, a->target);
        EXPECT_FLOAT_EQ(b->clock, a->clock);
        EXPECT_EQ(a->list, LB::FishList::Boat);
    }
}

// Five first levels and three help levels make the eight counted over all hundred pairs of mode
// and level, so a panel added anywhere else fails here.
TEST(LevelBands, OnlyFirstLevelsAndThreeHelpLevelsWaitBehindAPanel) {
    int waiting = 0;
    for (int mode = 1; mode <= 5; ++mode)
        for (int level = 1; level <= 20; ++level)
            if (LB::PanelFor(mode, level)) ++waiting;
    EXPECT_EQ(waiting, 8);
    EXPECT_FALSE(LB::PanelFor(6, 1));
    auto boat5 = LB::PanelFor(3, 5);
    ASSERT_TRUE(boat5);
    EXPECT_EQ(boat5->panel, LB::Panel::Help);
    EXPECT_FALSE(boat5->stopsClock) << "boat help levels leave the clock flag as it is";
    auto snow11 = LB::PanelFor(4, 11);
    ASSERT_TRUE(snow11);
    EXPECT_TRUE(snow11->stopsClock);
}

// Returns an empty result outside the table. The mode 3 checks need a value to be present as well
// as equal.
TEST(LevelBands, InfoObjectiveNeedsAListedModeAndLevel) {
    EXPECT_FALSE(LB::InfoObjective(6, 3));
    EXPECT_FALSE(LB::InfoObjective(2, 0));
    EXPECT_FALSE(LB::InfoObjective(4, 21));
    EXPECT_EQ(LB::InfoObjective(3, 5), 3);
    EXPECT_EQ(LB::InfoObjective(3, 11), 4);
}

// The whole log list is compared, so levels 11 and 12 must have exactly one line and the other
// eighteen none.
TEST(LevelBands, OnlyTheSnowRowOfElevenAndTwelveLogsEnter) {
    for (int level = 1; level <= 20; ++level) {
        auto band = LB::SnowBand(level);
        ASSERT_TRUE(band) << level;
        const std::vector<std::string> want = level == 11 || level == 12
                                                  ? std::vector<std::string>{"Enter"}
                                                  : std::vector<std::string>{};
        EXPECT_EQ(band->logs, want) << "snow level " << level;
    }
}
