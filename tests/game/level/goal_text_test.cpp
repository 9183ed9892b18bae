// The start and help panels state the level's own goal with its numbers, beside the
// objective line, which keeps its text.
#include "game/level/goal_text.h"

#include <gtest/gtest.h>

#include "level_fixture.h"
#include "platform/ui/text.h"

namespace {

// panel is the path of the panel in the scene, and body is the goal text without the closing line,
// which the test adds itself.
struct GoalCase {
    int mode, level;
    const char* panel;
    std::string body;
};

// Lets the test framework name a failing case by its mode and level.
std::ostream& operator<<(std::ostream& os, const GoalCase& c) {
    return os << "mode " << c.mode << " level " << c.level;
}

const char* kStart = "Press START when you are ready.";
const char* kHelp = "Something has changed here: read the goal above.";
const std::string kBlue = "Only blue fish count: any other colour ends the level.";
const std::string kGold = "Golden fish do not count towards it.";

class PanelGoal : public LevelTest, public ::testing::WithParamInterface<GoalCase> {};

// play() returns after the first frame, when set-up has filled the panel. The expected text is the
// goal, a line break, and then the closing line that belongs to that kind of panel.
TEST_P(PanelGoal, BodyStatesTheGoalInNumbers) {
    const GoalCase& c = GetParam();
    GameManager& gm = play(c.mode, c.level);
    tl::GameObject* body = engine.scenes.activeScene()->find(std::string(c.panel) + "/Box/Body");
    ASSERT_NE(body, nullptr);
    // Text on a hidden panel would not reach the player, so the body must be visible through all
    // its parents.
    ASSERT_TRUE(body->activeInHierarchy());
    const bool start = std::string(c.panel) == "Canvas/StartPanal";
    EXPECT_EQ(body->GetComponent<tl::Text>()->text, c.body + "\n" + (start ? kStart : kHelp));
    // The objective line above keeps the set-up's own text.
    ASSERT_TRUE(gm._gameObjectives);
    EXPECT_FALSE(gm._gameObjectives->text.empty());
}

// Covers the first level of each mode and the three levels that open the help panel. In mode 4 the
// colour rules are absent at level 1 and appear at level 11, so the text must follow the level and
// not just the mode.
INSTANTIATE_TEST_SUITE_P(
    Bands, PanelGoal,
    ::testing::Values(GoalCase{1, 1, "Canvas/StartPanal", "Land 1 fish in 60 seconds."},
                      GoalCase{2, 1, "Canvas/StartPanal", "Land 1 fish in 60 seconds."},
                      GoalCase{3, 1, "Canvas/StartPanal", ("Land 1 fish in 60 seconds.\n" + kGold)},
                      GoalCase{3, 5, "Canvas/HelpBg", ("Land 5 fish in 100 seconds.\n" + kGold)},
                      GoalCase{3, 11, "Canvas/HelpBg", ("Land 1 fish in 150 seconds.\n" + kGold)},
                      GoalCase{4, 1, "Canvas/StartPanal", "Land 1 fish in 60 seconds."},
                      GoalCase{4, 11, "Canvas/HelpBg",
                               ("Land 2 fish in 270 seconds.\n" + kBlue + "\n" + kGold)},
                      GoalCase{5, 1, "Canvas/StartPanal",
                               ("Land 1 fish in 60 seconds.\n" + kBlue + "\n" + kGold)}));

// The fields are the number of fish, the seconds, the blue rule and the golden rule. Each rule
// that applies adds a line of its own, blue before gold, and with neither the text ends after the
// numbers, without a line break.
TEST(GoalTextCompose, PutsTheRulesAfterTheNumbers) {
    EXPECT_EQ(GoalText::Compose({8, 400, false, false}), "Land 8 fish in 400 seconds.");
    EXPECT_EQ(GoalText::Compose({3, 45, true, false}), "Land 3 fish in 45 seconds.\n" + kBlue);
    EXPECT_EQ(GoalText::Compose({2, 50, true, true}),
              "Land 2 fish in 50 seconds.\n" + kBlue + "\n" + kGold);
}

}  // namespace
