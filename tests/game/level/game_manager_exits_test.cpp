// Leaving a level: restart, next, menu and home, with their unlock rules; the rate
// prompt and the outside links.
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace {

// Calls the manager's ways out of a level and checks what each leaves behind in the saved keys, in
// the static GameConstants and in the next scene. The tests first put the state out of order, with
// a frozen timeScale, a catch count or a held control, so that a reset can be told from a value
// that was right already. A way out only asks for its scene, and the load happens in a following
// frame, so scene names are read after engine.frames(). OnNext() works on the keys of the mode
// played, while OnMenu() works on those of the normal mode.
struct NextCase {
    int mode;
    int level;        // the mode's level key
    int unlocked;     // the mode's unlock key before
    int unlockAfter;  // and after
};

std::ostream& operator<<(std::ostream& os, const NextCase& c) {
    return os << "mode " << c.mode << " level " << c.level << " unlocked " << c.unlocked;
}

struct OnNextTest : LevelTest, ::testing::WithParamInterface<NextCase> {};

// The unlock rises by one when the level played is above it, and otherwise stays. Level 5 with 4
// unlocked gives 5, level 3 with 7 unlocked keeps 7, and level 2 with 0 unlocked gives 1, not 2.
TEST_P(OnNextTest, RaisesTheModesUnlockOnlyFromItsHighestLevel) {
    const NextCase& c = GetParam();
    const size_t m = static_cast<size_t>(c.mode - 1);
    engine.prefs.setInt(Keys::UnlockOfMode[m], c.unlocked);
    GameManager& gm = play(c.mode, c.level);
    GameConstants::EnemyCount = 2;
    GameConstants::IsControl = true;
    engine.time.timeScale = 0;
    gm.OnNext();
    EXPECT_EQ(engine.prefs.getInt(Keys::UnlockOfMode[m]), c.unlockAfter);
    for (size_t other = 0; other < Keys::UnlockOfMode.size(); ++other)
        if (other != m) {
            // The key must be absent, not just zero: a write to another mode's unlock would create
            // it.
            EXPECT_FALSE(engine.prefs.hasKey(Keys::UnlockOfMode[other]));
        }
    EXPECT_EQ(engine.prefs.getString(Keys::Next), "true");
    // The default of -1 tells a key that was written as 0 from one that was never written.
    EXPECT_EQ(engine.prefs.getInt(Keys::down, -1), 0);
    EXPECT_EQ(engine.prefs.getInt(Keys::Count, -1), 0);
    EXPECT_EQ(GameConstants::EnemyCount, 0);
    EXPECT_FALSE(GameConstants::IsControl);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1.0f);
    engine.frames(1);
    EXPECT_EQ(sceneName(), engine.scenes.buildOrder()[1]);
}

INSTANTIATE_TEST_SUITE_P(Modes, OnNextTest,
                         ::testing::Values(NextCase{1, 5, 4, 5}, NextCase{1, 3, 7, 7},
                                           NextCase{1, 20, 19, 20}, NextCase{2, 6, 5, 6},
                                           NextCase{3, 11, 11, 11}, NextCase{4, 2, 0, 1},
                                           NextCase{5, 16, 15, 16}));

TEST_F(LevelTest, OnNextInModeSixSkipsTheUnlock) {
    // Level 9 is above an unlock that was never saved, so a mode 6 exit that fell through to the
    // normal mode's rule would create its key and be caught below.
    engine.prefs.setInt(Keys::Level, 9);
    GameManager& gm = play(6, 0);
    gm.OnNext();
    for (const char* key : Keys::UnlockOfMode) EXPECT_FALSE(engine.prefs.hasKey(key)) << key;
    EXPECT_FALSE(engine.prefs.hasKey(Keys::down));
    EXPECT_EQ(engine.prefs.getString(Keys::Next), "true");
    engine.frames(1);
    EXPECT_EQ(sceneName(), "Menu");
}

struct MenuCase {
    int mode, level;  // played
    int normalLevel;  // "Level"
    int unlocked;     // "unlocklevels" before
    int unlockAfter;
};

TEST_F(LevelTest, OnMenuUsesTheNormalModesKeysWhateverWasPlayed) {
    // In the first row level 3 of mode 2 is played, but "Level" is 5 and 2 are unlocked, so the
    // normal unlock goes to 3. In the third, level 7 was played against 6 unlocked, yet "Level" is
    // 2 and nothing rises.
    const MenuCase cases[] = {{2, 3, 5, 2, 3}, {1, 4, 4, 4, 4}, {3, 7, 2, 6, 6}, {6, 0, 1, 0, 1}};
    for (const MenuCase& c : cases) {
        engine.prefs.setInt(Keys::unlocklevels, c.unlocked);
        engine.prefs.setInt(Keys::unlocklevelsStream, 0);
        GameManager& gm = play(c.mode, c.level);
        // Set after play(), so that OnMenu() finds this value whatever the start of the level has
        // saved.
        engine.prefs.setInt(Keys::Level, c.normalLevel);
        GameConstants::EnemyCount = 3;
        engine.time.timeScale = 0;
        gm.OnMenu();
        EXPECT_EQ(engine.prefs.getInt(Keys::unlocklevels), c.unlockAfter) << "mode " << c.mode;
        EXPECT_EQ(engine.prefs.getInt(Keys::unlocklevelsStream), 0);
        EXPECT_TRUE(GameConstants::IsHome);
        EXPECT_EQ(GameConstants::EnemyCount, 0);
        EXPECT_FLOAT_EQ(engine.time.timeScale, 1.0f);
        EXPECT_EQ(engine.prefs.getInt(Keys::Count, -1), 0);
        EXPECT_EQ(engine.prefs.getInt(Keys::down, -1), 0);
        engine.frames(1);
        EXPECT_EQ(sceneName(), "SplashScene");
    }
}

TEST_F(LevelTest, HomeGoesToTheSplashAndKeepsTheCount) {
    GameManager& gm = play(1, 5);
    GameConstants::EnemyCount = 2;
    GameConstants::IsControl = true;
    gm.HomeButton();
    EXPECT_TRUE(GameConstants::IsHome);
    EXPECT_FALSE(GameConstants::IsControl);
    // Unlike OnMenu(), this exit keeps the catch count and touches no unlock: the key checked
    // below is not even created.
    EXPECT_EQ(GameConstants::EnemyCount, 2);
    EXPECT_EQ(engine.prefs.getInt(Keys::Count, -1), 0);
    EXPECT_FALSE(engine.prefs.hasKey(Keys::unlocklevels));
    engine.frames(1);
    EXPECT_EQ(sceneName(), "SplashScene");
}

TEST_F(LevelTest, RestartReloadsTheLevelWithAFreshManager) {
    GameManager& gm = play(4, 12);
    // Marks on the old manager that a reload must lose. After the reload the checks go through
    // GameManager::instance, since gm refers to the manager of the scene that was left.
    gm.temp = 7;
    gm.isAds = true;
    GameConstants::EnemyCount = 1;
    gm.Restart();
    EXPECT_EQ(GameConstants::EnemyCount, 0);
    EXPECT_EQ(engine.prefs.getInt(Keys::Call, -1), 0);
    EXPECT_EQ(engine.prefs.getInt(Keys::Count, -1), 0);
    engine.frames(2);
    EXPECT_EQ(sceneName(), "GamePlay");
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->temp, 0);
    EXPECT_FALSE(GameManager::instance->isAds);
    // 270 is the full clock of mode 4 level 12.
    EXPECT_FLOAT_EQ(GameManager::time, 270.0f) << "set up, its first step still to come";
}

TEST_F(LevelTest, RatePromptAndLinksOpenTheConfiguredAddresses) {
    GameManager& gm = play(1, 2);
    gm.RateUs->SetActive(true);
    gm.NorateUs();
    EXPECT_FALSE(active(gm.RateUs));
    // Declining writes nothing, so the key still counts as unanswered; accepting stores 1.
    EXPECT_FALSE(engine.prefs.hasKey(Keys::Rate));

    gm.RateUs->SetActive(true);
    gm.YesrateUs();
    EXPECT_FALSE(active(gm.RateUs));
    EXPECT_EQ(engine.prefs.getInt(Keys::Rate), 1);
    EXPECT_TRUE(logged("open url: " + engine.settings.getString("url.rateUs")));

    gm.OpenLink(3);
    EXPECT_TRUE(logged("open url: " + engine.settings.getString("url.facebook")));
    // The links opened above are in the captured log, so it must be emptied before silence can be
    // checked.
    tl::Log::main().clearCaptured();
    gm.OpenLink(0);
    gm.OpenLink(6);
    EXPECT_TRUE(tl::Log::main().captured().empty()) << "other values open nothing";
}

TEST_F(LevelTest, GameWinOnlyLogs) {
    GameManager& gm = play(1, 2);
    gm.GameWin();
    EXPECT_TRUE(logged("GameManager Receive Message Win", true));
    // Neither the win flag nor the scene changes, so a caller cannot rely on GameWin() to end the
    // level.
    EXPECT_FALSE(GameConstants::Iswin);
    EXPECT_EQ(sceneName(), "GamePlay");
}

}  // namespace
