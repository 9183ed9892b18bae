// The results screen: outcome order, the reward of a win, time figures, ranks,
// and where each button sends the player.
#include "game/level/game_over_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/game_manager.h"
#include "game/menu/custom_achivements.h"
#include "game/menu/menu_manager.h"
#include "game/state/game_constants.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "support/banner_overlap.h"

namespace {

// Fixture for the tests below. Each test gets its own engine, with the build order loaded and
// nothing captured in the log. A test writes its keys and flags first and then calls arrive() or
// win(), because the screen acts on them as it opens and a later change would not alter the
// outcome shown.
class Results : public ::testing::Test {
protected:
    void SetUp() override {
        // The flags and GameManager::time are static and outlive the engine, so a value left by
        // one test would otherwise decide the outcome of the next.
        GameConstants::ResetForTests();
        GameManager::time = 0;
        engine = std::make_unique<tl::Engine>();
        engine->scenes.loadBuildOrder();
        engine->log().clearCaptured();
    }
    // Arrives at the results scene with the flags and keys set so far.
    GameOverControl& arrive() {
        engine->scenes.loadNow("GameOverScene");
        engine->frames(1);
        auto* c = dynamic_cast<GameOverControl*>(engine->findComponent("GameOverControl"));
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Raises Iswin and leaves Isfail and Iswater as they are. The mode and level go into
    // GameConstants, which decides the rank; the button tests set the saved "Mode" and level keys
    // separately, so both must agree when a test needs them to.
    GameOverControl& win(int mode = 1, int level = 1) {
        GameConstants::Iswin = true;
        GameConstants::currentModeNumber = mode;
        GameConstants::currentLevelNumber = level;
        return arrive();
    }
    std::string scene() { return engine->scenes.activeScene()->name(); }
    tl::PrefsStore& prefs() { return engine->prefs; }
    bool logged(const std::string& s) { return engine->log().capturedContains(s); }

    std::unique_ptr<tl::Engine> engine;
};

// The first three fields are the flags before the screen opens, the next two the panels expected,
// and the last three the flags afterwards.
struct OutcomeCase {
    bool win, fail, water;
    bool showsWin, showsFail;
    bool winAfter, failAfter, waterAfter;
};

class Outcomes : public Results, public ::testing::WithParamInterface<OutcomeCase> {};

// A win is tested first, then a fail, then water, and the first flag found is the one acted on.
// With all three set the win panel shows, Iswin is cleared, and the other two stay true. With fail
// and water set, Isfail is cleared and Iswater stays.
TEST_P(Outcomes, FlagsAreTestedInOrderAndTheOneActedOnIsCleared) {
    const OutcomeCase& c = GetParam();
    GameConstants::Iswin = c.win;
    GameConstants::Isfail = c.fail;
    GameConstants::Iswater = c.water;
    GameOverControl& g = arrive();
    EXPECT_EQ(g.levelComplete->activeSelf(), c.showsWin);
    EXPECT_EQ(g.fail->activeSelf(), c.showsFail);
    EXPECT_EQ(GameConstants::Iswin, c.winAfter);
    EXPECT_EQ(GameConstants::Isfail, c.failAfter);
    EXPECT_EQ(GameConstants::Iswater, c.waterAfter);
    // Water shares the fail panel and its log line, so showsFail covers both kinds of loss.
    EXPECT_EQ(logged("fail"), c.showsFail);
    EXPECT_EQ(prefs().getInt("Coins"), c.showsWin ? 100 : 0);
}

// The first case has no flag set: neither panel opens and no coins are paid, though the scene
// itself still loads.
INSTANTIATE_TEST_SUITE_P(
    Cases, Outcomes,
    ::testing::Values(OutcomeCase{false, false, false, false, false, false, false, false},
                      OutcomeCase{false, true, false, false, true, false, false, false},
                      OutcomeCase{false, false, true, false, true, false, false, false},
                      OutcomeCase{false, true, true, false, true, false, false, true},
                      OutcomeCase{true, true, true, true, false, false, true, true}));

// The reward is added to the saved totals: 40 + 100 = 140 coins and 10 + 50 = 60 experience. The
// two texts show the new totals, not the amounts gained.
TEST_F(Results, AWinPaysAHundredCoinsAndFiftyExperience) {
    prefs().setInt("Coins", 40);
    prefs().setInt("Xp", 10);
    // Starts above zero so that the reset made on arrival can be seen.
    GameConstants::EnemyCount = 5;
    GameOverControl& g = win(2, 17);
    EXPECT_EQ(prefs().getInt("Coins"), 140);
    EXPECT_EQ(prefs().getInt("Xp"), 60);
    EXPECT_EQ(g.CoinsTxt->text, "140");
    EXPECT_EQ(g.XpTxt->text, "60");
    EXPECT_EQ(GameConstants::EnemyCount, 0);
    EXPECT_TRUE(logged("Win"));
}

// A loss must leave the saved figures alone, including a best time from an earlier run, and it
// does not open the rate prompt.
TEST_F(Results, AFailPaysNothing) {
    prefs().setInt("Coins", 40);
    prefs().setFloat("btime", 12.0f);
    GameConstants::Iswater = true;
    GameOverControl& g = arrive();
    EXPECT_EQ(prefs().getInt("Coins"), 40);
    // hasKey tells a key that was not written from one written as 0, which getInt would report
    // alike.
    EXPECT_FALSE(prefs().hasKey("Xp"));
    EXPECT_EQ(prefs().getFloat("btime"), 12.0f);
    EXPECT_FALSE(g.RateUs->activeSelf());
}

// The value of GameManager::time on arrival, the text expected in both figures, and the unrounded
// number expected in "btime".
struct TimeCase {
    float left;
    const char* shown;
    float stored;
};

class TimeFigures : public Results, public ::testing::WithParamInterface<TimeCase> {};

// With 27.6 seconds left the figure is 40 - 27.6 = 12.4, shown as "12sec" and stored as 12.4.
// Nothing stops it at zero: 150 seconds left gives -110.
TEST_P(TimeFigures, TheFigureIsFortyMinusTheSecondsLeft) {
    // This is below each figure in the cases, so a rule that kept the smaller time would leave
    // -999 in place. The test expects the new figure to replace it.
    prefs().setFloat("btime", -999.0f);
    GameManager::time = GetParam().left;
    GameOverControl& g = win();
    EXPECT_EQ(g.Comptime->text, GetParam().shown);
    EXPECT_EQ(g.Besttime->text, GetParam().shown);
    // 40 - 27.6 in floats need not equal the literal 12.4f exactly, hence the tolerance.
    EXPECT_NEAR(prefs().getFloat("btime"), GetParam().stored, 1e-4);
    EXPECT_NEAR(g.timeer, GetParam().stored, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeFigures,
                         ::testing::Values(TimeCase{150.0f, "-110sec", -110.0f},
                                           TimeCase{27.6f, "12sec", 12.4f},
                                           TimeCase{77.0f, "-37sec", -37.0f},
                                           TimeCase{0.0f, "40sec", 40.0f},
                                           TimeCase{39.8f, "0sec", 0.2f}));

// Declining hides the prompt for this visit and leaves "Rate" at 0, so the next win asks again.
// Accepting stores 1, and the third win opens without it.
TEST_F(Results, TheRatePromptShowsUntilAccepted) {
    GameOverControl& first = win();
    EXPECT_TRUE(first.RateUs->activeSelf());
    first.NorateUs();
    EXPECT_FALSE(first.RateUs->activeSelf());
    EXPECT_EQ(prefs().getInt("Rate"), 0);

    // Another win loads the scene again and hands back that scene's component, so the first
    // reference is not used from here on.
    GameOverControl& second = win();
    EXPECT_TRUE(second.RateUs->activeSelf());
    // Cleared here so that the line about the address can come from YesrateUs alone.
    engine->log().clearCaptured();
    second.YesrateUs();
    EXPECT_FALSE(second.RateUs->activeSelf());
    EXPECT_EQ(prefs().getInt("Rate"), 1);
    EXPECT_TRUE(logged("open url: " + engine->settings.getString("url.rateUs")));

    EXPECT_FALSE(win().RateUs->activeSelf());
}

// entry is a zero-based index into the banner's achivements, or -1 where no rank is due. The saved
// key is entry + 1 written as text.
struct RankCase {
    int mode, level, entry;
};

class Ranks : public Results, public ::testing::WithParamInterface<RankCase> {};

// The entries run three to a mode, so entry = (mode - 1) * 3 plus 0, 1 or 2 for levels 3, 8 and
// 13. Mode 4 at level 8 gives 9 + 1 = 10, stored under "11".
TEST_P(Ranks, LevelsThreeEightAndThirteenGrantTheirRank) {
    const RankCase& c = GetParam();
    EXPECT_EQ(GameOverControl::RankEntry(c.mode, c.level), c.entry);
    GameOverControl& g = win(c.mode, c.level);
    CustomAchivements* banner = CustomAchivements::customAchivements.get();
    ASSERT_NE(banner, nullptr);
    // Goes through all fifteen keys, so a grant that also touched another rank would fail. With
    // entry -1 the matching k would be 0, which the loop does not reach, so no key may hold
    // "true".
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(prefs().getString(std::to_string(k)), k == c.entry + 1 ? "true" : "") << k;
    // Returns before the lookup below, where -1 would index outside the list.
    if (c.entry < 0) {
        EXPECT_EQ(g.Achievetxt->text, "");
        EXPECT_FALSE(banner->achivementImage->gameObject().activeSelf());
        return;
    }
    const std::string& rank = banner->achivements[c.entry].rankName;
    EXPECT_EQ(g.Achievetxt->text, rank);
    EXPECT_EQ(banner->achivementText->text, rank + " Rank Achieved");
    // activeInHierarchy also needs the image's parents to be on, so this checks that the banner
    // can really be seen and not just that its own switch is set.
    EXPECT_TRUE(banner->achivementImage->gameObject().activeInHierarchy());
    EXPECT_TRUE(banner->gameObject().activeSelf());
}

// The last four cases grant nothing: two are real modes at levels between or past the rank levels,
// and two are rank levels in modes outside 1 to 5.
INSTANTIATE_TEST_SUITE_P(Cases, Ranks,
                         ::testing::Values(RankCase{1, 3, 0}, RankCase{1, 8, 1}, RankCase{1, 13, 2},
                                           RankCase{2, 3, 3}, RankCase{2, 8, 4}, RankCase{2, 13, 5},
                                           RankCase{3, 3, 6}, RankCase{3, 8, 7}, RankCase{3, 13, 8},
                                           RankCase{4, 3, 9}, RankCase{4, 8, 10},
                                           RankCase{4, 13, 11}, RankCase{5, 3, 12},
                                           RankCase{5, 8, 13}, RankCase{5, 13, 14},
                                           RankCase{1, 4, -1}, RankCase{3, 20, -1},
                                           RankCase{6, 3, -1}, RankCase{0, 8, -1}));

// The "x" stands in for an earlier value. It is overwritten, which shows that the grant does not
// first look whether the key is already filled.
TEST_F(Results, ARankIsGrantedAgainOnEveryWin) {
    win(1, 3);
    prefs().setString("1", "x");
    win(1, 3);
    EXPECT_EQ(prefs().getString("1"), "true");
}

TEST_F(Results, ARankWithoutABannerIsStillStored) {
    engine->scenes.loadNow("GameOverScene");
    engine->frames(1);
    // A run whose banner is gone: the screen skips the banner and the rank text.
    engine->Destroy(&CustomAchivements::customAchivements->gameObject());
    // Lets the destruction take effect, so that the static reference reads as empty in the check
    // that follows.
    engine->frames(1);
    ASSERT_FALSE(CustomAchivements::customAchivements);
    GameOverControl& g = win(4, 8);
    // Mode 4 at level 8 is entry 10, hence key "11". Storing the rank must not depend on having a
    // banner to show it on.
    EXPECT_EQ(prefs().getString("11"), "true");
    EXPECT_TRUE(g.levelComplete->activeSelf());
}

// One press of Next. toModeList tells whether the menu should open on the list of modes instead of
// the level list of the mode just played.
struct NextCase {
    int mode;
    int level;     // the mode's level key
    int unlocked;  // the mode's unlock key before
    int unlockedAfter;
    bool toModeList;
};

// Both arrays are indexed by mode - 1, so their order must follow modes 1 to 5 and match each
// other.
const char* kLevelKeys[] = {"Level", "LevelStream", "LevelBoat", "LevelSnow", "LevelForest"};
const char* kUnlockKeys[] = {"unlocklevels", "unlocklevelsStream", "unlocklevelsBoat",
                             "unlocklevelsSnow", "unlocklevelsForest"};

class Next : public Results, public ::testing::WithParamInterface<NextCase> {};

// An unlock is due when the level is above the mode's unlock key. The same press resets the run's
// state and leaves a note in the saved keys, which the menu reads once it has loaded to choose its
// list.
TEST_P(Next, UnlocksTheNextLevelAndReturnsToTheRightList) {
    const NextCase& c = GetParam();
    prefs().setInt("Mode", c.mode);
    prefs().setInt("down", 3);
    prefs().setInt("Count", 3);
    // Mode 6 has no keys of its own, and indexing the arrays with 5 would run past their end.
    if (c.mode <= 5) {
        prefs().setInt(kLevelKeys[c.mode - 1], c.level);
        prefs().setInt(kUnlockKeys[c.mode - 1], c.unlocked);
    }
    GameOverControl& g = win(c.mode, c.level);
    engine->time.timeScale = 0.0f;
    GameConstants::IsControl = true;
    // Set after win(), because arriving sets EnemyCount to 0 and would hide whether OnNext does so
    // too.
    GameConstants::EnemyCount = 2;
    g.OnNext();
    EXPECT_EQ(engine->time.timeScale, 1.0f);
    EXPECT_TRUE(g.Loading->activeSelf());
    EXPECT_FALSE(g.levelComplete->activeSelf());
    EXPECT_FALSE(GameConstants::IsControl);
    EXPECT_EQ(GameConstants::EnemyCount, 0);
    if (c.mode <= 5) {
        EXPECT_EQ(prefs().getInt(kUnlockKeys[c.mode - 1]), c.unlockedAfter);
        // The -1 default separates a stored 0 from a missing key.
        EXPECT_EQ(prefs().getInt("down", -1), 0);
        EXPECT_EQ(prefs().getInt("Count", -1), 0);
    } else {
        EXPECT_EQ(prefs().getInt("down"), 3);
    }
    // These two keys are the message to the menu, and a press sets one of them: "LoadModSelection"
    // for the list of modes, or "Next" for a level list.
    EXPECT_EQ(prefs().getInt("LoadModSelection"), c.toModeList ? 1 : 0);
    EXPECT_EQ(prefs().getString("Next"), c.toModeList ? "" : "true");
    EXPECT_EQ(logged("check level number"), !c.toModeList && c.mode <= 5);
    EXPECT_EQ(logged("boat mode played and shift to mode selection"), c.toModeList && c.mode == 3);

    // The buttons request the menu and the scene changes on the next frame, so the panel checks
    // above still look at the results.
    engine->frames(1);
    ASSERT_EQ(scene(), "Menu");
    auto* menu = dynamic_cast<MenuManager*>(engine->findComponent("MenuManager"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ModeSelection->activeSelf(), c.toModeList);
    // At most one level list may be open. Mode 6 matches no m, so all five must stay closed.
    for (int m = 1; m <= 5; ++m)
        EXPECT_EQ(menu->levelSelectArr[m - 1]->activeSelf(), !c.toModeList && m == c.mode) << m;
}

// The mode list opens when the press unlocks a mode's closing level: 20 in modes 1 and 2, 10 in
// modes 3 to 5. Level 20 with 20 already unlocked goes to the level list, as does level 12 in mode
// 5, which is past 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Next,
    ::testing::Values(NextCase{1, 1, 0, 1, false}, NextCase{1, 5, 7, 7, false},
                      NextCase{1, 20, 19, 20, true}, NextCase{1, 20, 20, 20, false},
                      NextCase{2, 20, 19, 20, true}, NextCase{2, 10, 9, 10, false},
                      NextCase{3, 9, 8, 9, false}, NextCase{3, 10, 9, 10, true},
                      NextCase{4, 10, 9, 10, true}, NextCase{5, 10, 9, 10, true},
                      NextCase{5, 12, 11, 12, false}, NextCase{6, 0, 0, 0, false}));

// The line is logged on the way to a level list, which level 4 of mode 1 leads to. Its spacing is
// part of the match.
TEST_F(Results, NextLogsTheLevelReached) {
    prefs().setInt("Mode", 1);
    prefs().setInt("Level", 4);
    prefs().setInt("unlocklevels", 3);
    win(1, 4).OnNext();
    EXPECT_TRUE(logged("    check level number     <>>>>>>>     4"));
}

// Mode 3 is being played and has an unlock due, 6 against 5, yet its key stays. The normal mode's
// keys are compared whatever the mode: 5 is above 2, so the unlock moves one step to 3 and does
// not jump to 5.
TEST_F(Results, MenuUnlocksOnlyTheNormalMode) {
    prefs().setInt("Mode", 3);
    prefs().setInt("LevelBoat", 6);
    prefs().setInt("unlocklevelsBoat", 5);
    prefs().setInt("Level", 5);
    prefs().setInt("unlocklevels", 2);
    prefs().setInt("Count", 4);
    prefs().setInt("down", 4);
    GameOverControl& g = win(3, 6);
    GameConstants::IsControl = true;
    g.OnMenu();
    EXPECT_EQ(prefs().getInt("unlocklevelsBoat"), 5);
    EXPECT_EQ(prefs().getInt("unlocklevels"), 3);
    EXPECT_EQ(prefs().getInt("Count", -1), 0);
    EXPECT_EQ(prefs().getInt("down", -1), 0);
    EXPECT_TRUE(GameConstants::IsHome);
    EXPECT_FALSE(GameConstants::IsControl);
    EXPECT_EQ(GameConstants::adid, 3);
    EXPECT_TRUE(g.Loading->activeSelf());
    EXPECT_EQ(prefs().getString("Next"), "");
    engine->frames(1);
    EXPECT_EQ(scene(), "Menu");
}

// Level 2 is already below the unlock of 6, so the stored value must come through unchanged and
// not fall back to the level.
TEST_F(Results, MenuWritesTheNormalUnlockBackWhenNothingIsDue) {
    prefs().setInt("Level", 2);
    prefs().setInt("unlocklevels", 6);
    arrive().OnMenu();
    EXPECT_EQ(prefs().getInt("unlocklevels"), 6);
}

// The keys are those that make OnMenu unlock a level, 5 against 2, so the unchanged 2 marks the
// difference between the two buttons.
TEST_F(Results, HomeUnlocksNothing) {
    prefs().setInt("Level", 5);
    prefs().setInt("unlocklevels", 2);
    prefs().setInt("Count", 4);
    prefs().setInt("down", 4);
    GameConstants::Isfail = true;
    GameOverControl& g = arrive();
    engine->time.timeScale = 0.0f;
    g.HomeButton();
    EXPECT_EQ(engine->time.timeScale, 1.0f);
    EXPECT_EQ(prefs().getInt("unlocklevels"), 2);
    EXPECT_EQ(prefs().getInt("Count", -1), 0);
    EXPECT_EQ(prefs().getInt("down", -1), 0);
    EXPECT_TRUE(GameConstants::IsHome);
    EXPECT_FALSE(g.fail->activeSelf());
    EXPECT_TRUE(g.Loading->activeSelf());
    engine->frames(1);
    EXPECT_EQ(scene(), "Menu");
}

// The gameplay scene takes its level from the saved keys, so a retry must leave "Mode" and "Level"
// alone while it clears the counters of the last run.
TEST_F(Results, RetryPlaysTheSameLevelAgain) {
    prefs().setInt("Mode", 1);
    prefs().setInt("Level", 3);
    prefs().setInt("Count", 4);
    prefs().setInt("Call", 4);
    GameOverControl& g = win(1, 3);
    GameConstants::EnemyCount = 3;
    GameConstants::IsControl = true;
    // Half speed differs from both stopped and normal, so the check below shows that Restart
    // leaves the time scale alone, unlike OnNext and HomeButton.
    engine->time.timeScale = 0.5f;
    g.Restart();
    EXPECT_EQ(GameConstants::EnemyCount, 0);
    EXPECT_FALSE(GameConstants::IsControl);
    EXPECT_EQ(prefs().getInt("Count", -1), 0);
    EXPECT_EQ(prefs().getInt("Call", -1), 0);
    EXPECT_FALSE(g.levelComplete->activeSelf());
    EXPECT_TRUE(g.Loading->activeSelf());
    EXPECT_EQ(engine->time.timeScale, 0.5f);
    EXPECT_TRUE(engine->scenes.loadPending());
    engine->frames(1);
    EXPECT_EQ(scene(), "GamePlay");
    EXPECT_FALSE(GameConstants::Iswin);
    EXPECT_EQ(prefs().getInt("Level"), 3);
}

// Rounds to the nearest whole second, with a half going up: 0.5 gives "1sec" and 99.5 gives
// "100sec". A small negative such as -0.4 must read "0sec", without a minus sign.
TEST_F(Results, TimeFigureFormat) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {{12.4f, "12sec"}, {-37.0f, "-37sec"}, {-109.98f, "-110sec"},
                 {0.5f, "1sec"},   {-0.4f, "0sec"},    {99.5f, "100sec"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameOverControl::TimeFigure(c.seconds), c.shown) << c.seconds;
}

// The results open under the banner the scene asks for: its titles, figures, landed
// list and buttons all lay out below it, for a win and for a loss.
TEST_F(Results, NothingOfTheResultsIsUnderTheBanner) {
    // The banner goes up before the scene loads, so the results are laid out with it already
    // there.
    tl::testing::ShowTestBanner(*engine);
    for (bool won : {true, false}) {
        GameConstants::Iswin = won;
        // Exactly one flag is set on each pass, since a win flag would take precedence over a
        // loss.
        GameConstants::Isfail = !won;
        GameOverControl& g = arrive();
        // Without this check a panel that failed to open would pass the next one, having nothing
        // on show to overlap the banner.
        ASSERT_TRUE((won ? g.levelComplete : g.fail)->activeInHierarchy());
        EXPECT_EQ(tl::testing::UnderTheBanner(*engine), std::vector<std::string>{})
            << (won ? "won" : "lost");
        // The backdrop still fills the window: no bare strip beside the banner.
        tl::GameObject* backdrop = engine->scenes.activeScene()->find("Backdrop/Background");
        ASSERT_NE(backdrop, nullptr);
        const tl::UiRect r = backdrop->GetComponent<tl::RectTransform>()->pixelRect();
        EXPECT_EQ(r.min, tl::Vec2(0.0f)) << (won ? "won" : "lost");
        EXPECT_EQ(r.max, engine->service<tl::UiScreen>().size) << (won ? "won" : "lost");
    }
}

}  // namespace
