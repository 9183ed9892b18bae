/*
 * Checks the fishing rules as plain functions of mode, level, tag and counts, with no engine or
 * scene. Tables of cases pin when a catch adds time and which levels judge by colour, and direct
 * calls pin the counter's text.
 */
#include "game/fishing/fish_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TimeCase {
    int mode, level;
    const char* tag;
    bool adds;
};

TEST(FishRulesTest, TimeBonusByModeLevelAndTag) {
    // Rows sit on both sides of the range ends, so a limit off by one fails: in mode 1, level 10
    // adds time and 11 does not, 15 does not and 16 does.
    const TimeCase cases[] = {
        // Normal, stream and forest: any fish in levels 6 to 10 and 16 to 20.
        {1, 5, "Untagged", false},
        {1, 6, "Untagged", true},
        {1, 10, "Untagged", true},
        {1, 11, "Untagged", false},
        {1, 15, "Untagged", false},
        {1, 16, "Untagged", true},
        {1, 20, "Untagged", true},
        {2, 8, "Blue", true},
        {2, 3, "Bonus", false},
        {5, 17, "other", true},
        {5, 12, "Bonus", false},
        // Boat and snow: only a bonus fish, and only in those levels.
        {3, 7, "Untagged", false},
        {3, 7, "Blue", false},
        {3, 7, "Bonus", true},
        {3, 2, "Bonus", false},
        {4, 16, "Blue", false},
        {4, 16, "Bonus", true},
        {4, 13, "Bonus", false},
        // Mode 6: every catch, whatever level the last set-up left.
        {6, 1, "Untagged", true},
        {6, 12, "Bonus", true},
        {6, 0, "Blue", true},
    };
    // A failed EXPECT lets the loop go on, so one run reports each wrong row by its mode, level
    // and tag.
    for (const TimeCase& c : cases)
        EXPECT_EQ(FishRules::CatchAddsTime(c.mode, c.level, c.tag), c.adds)
            << "mode " << c.mode << " level " << c.level << " tag " << c.tag;
}

TEST(FishRulesTest, CounterShowsTheCountAloneOnlyInModeSix) {
    EXPECT_EQ(FishRules::CountText(6, 3, 5), "3");
    EXPECT_EQ(FishRules::CountText(6, 12, 0), "12");
    EXPECT_EQ(FishRules::CountText(1, 3, 5), "3 / 5");
    EXPECT_EQ(FishRules::CountText(4, 0, 2), "0 / 2");
    EXPECT_EQ(FishRules::CountText(0, 1, 1), "1 / 1");
}

TEST(FishRulesTest, ColourLevels) {
    struct Case {
        int mode, level;
        bool colour;
    };
    // In mode 2 only the 6 to 10 block is by colour; 16 and 20 are not, though catches there can
    // add time.
    const Case cases[] = {{1, 7, false}, {6, 7, false},  {2, 5, false},  {2, 6, true},
                          {2, 10, true}, {2, 11, false}, {2, 16, false}, {2, 20, false},
                          {3, 1, true},  {3, 20, true},  {4, 3, true},   {5, 19, true},
                          {0, 7, false}};
    for (const Case& c : cases)
        EXPECT_EQ(FishRules::IsColourLevel(c.mode, c.level), c.colour)
            << "mode " << c.mode << " level " << c.level;
}

}  // namespace
