// The menu scene's life cycle: where it opens, the coin label, sound, hints, badges,
// links, back navigation and the back key.
#include <unistd.h>

#include <filesystem>

#include "menu_scene.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"

namespace {

// The fixture clears the log after the scenes are set up, so every line checked here was written
// while this menu opened.
TEST_F(MenuScene, FirstStartShowsMainButtonsHintsSoundOnAndNoCoins) {
    // Stands for arriving from a paused level: the 1.0 expected at the end can then only come from
    // the menu restoring time as it opens.
    engine->time.timeScale = 0.0f;
    MenuManager& m = open();
    EXPECT_TRUE(m.MenuButtons->activeInHierarchy());
    EXPECT_FALSE(m.Setting->activeSelf());
    EXPECT_FALSE(m.ModeSelection->activeSelf());
    for (auto& list : m.levelSelectArr) EXPECT_FALSE(list->activeSelf());
    ASSERT_EQ(m.directionHands.size(), 4u);
    for (auto& hand : m.directionHands) EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(engine->service<tl::Audio>().paused());
    EXPECT_TRUE(object("Canvas/Setting/Window/SoundOn").activeSelf());
    EXPECT_FALSE(object("Canvas/Setting/Window/SoundOff").activeSelf());
    EXPECT_EQ(m.CoinsText->text, "0");
    EXPECT_TRUE(logged("Coins display - 0"));
    EXPECT_EQ(engine->time.timeScale, 1.0f);
    EXPECT_EQ(engine->device.sleepTimeout(), tl::Device::NeverSleep);
}

TEST_F(MenuScene, CreationClearsTheFishCount) {
    // Set after the fixture has reset the constants, so the zero read below must come from opening
    // the scene.
    GameConstants::EnemyCount = 4;
    open();
    EXPECT_EQ(GameConstants::EnemyCount, 0);
}

TEST_F(MenuScene, CoinLabelFollowsTheBalanceEveryFrame) {
    prefs().setInt("Coins", 300);
    MenuManager& m = open();
    EXPECT_TRUE(logged("Coins display - 300"));
    EXPECT_EQ(m.CoinsText->text, "300");
    // Only the store changes here and nothing on the manager is called, so the label has to pick
    // up the new balance by itself within one frame.
    prefs().setInt("Coins", 1250);
    engine->frames(1);
    EXPECT_EQ(m.CoinsText->text, "1250");
}

TEST_F(MenuScene, PlayOpensTheRodScreenAndRetiresItsHintForGood) {
    // A mode of 4 makes the 0 read later a value that Play wrote, not one that was there from the
    // start.
    prefs().setInt("Mode", 4);
    MenuManager& m = open();
    // Opening the menu already sets the scale to 1, so it must be zeroed after open() for the
    // check below to say anything about Play.
    engine->time.timeScale = 0.0f;
    ASSERT_TRUE(click("Canvas/MenuButtons/Play"));
    EXPECT_TRUE(m.RodeSelection->activeInHierarchy());
    EXPECT_TRUE(m.Rod_3d->activeInHierarchy());
    EXPECT_FALSE(m.MenuButtons->activeSelf());
    EXPECT_EQ(engine->time.timeScale, 1.0f);
    EXPECT_EQ(prefs().getInt("Mode"), 0);
    EXPECT_TRUE(m.arrObjs[0]->activeSelf());
    for (size_t i = 1; i < m.arrObjs.size(); ++i) EXPECT_FALSE(m.arrObjs[i]->activeSelf());
    EXPECT_FALSE(m.directionHands[0]->activeSelf());
    EXPECT_EQ(prefs().getInt("PlayhandMenu"), 1);

    // The engine and its store carry over to this second load, so hand 0 stays hidden because of
    // the saved key alone. The checks use the new reference because m belongs to the earlier load.
    MenuManager& again = open();
    EXPECT_FALSE(again.directionHands[0]->activeSelf());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(again.directionHands[i]->activeSelf()) << i;
}

TEST_F(MenuScene, EachHintShowsUntilItsStepIsDone) {
    struct Case {
        const char* key;
        int hand;
    } cases[] = {{"PlayhandMenu", 0},
                 {"PlayhandRod", 1},
                 {"ModeSelectionhand", 2},
                 {"levelSelectionhand", 3}};
    for (const Case& c : cases) {
        // Each case needs a store without the keys of the earlier ones, or their hands would stay
        // hidden too. Calling SetUp again replaces the whole engine.
        SetUp();
        prefs().setInt(c.key, 1);
        MenuManager& m = open();
        // One key hides one hand and leaves the other three: with PlayhandRod set, hand 1 is
        // hidden while 0, 2 and 3 show.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.directionHands[i]->activeSelf(), i != c.hand) << c.key << " hand " << i;
    }
}

TEST_F(MenuScene, SoundButtonTwiceComesBackOn) {
    MenuManager& m = open();
    // The click helper refuses a button that is inactive in the hierarchy, so the settings panel
    // has to be opened before its Sound button can be pressed.
    ASSERT_TRUE(click("Canvas/MenuButtons/Settings"));
    ASSERT_TRUE(m.Setting->activeInHierarchy());
    ASSERT_TRUE(click("Canvas/Setting/Window/Sound"));
    // The fallback of 1 reads a missing key as sound on, so a 0 here shows that the press really
    // stored the setting.
    EXPECT_EQ(prefs().getInt("SOUND", 1), 0);
    EXPECT_TRUE(logged("Of"));
    EXPECT_TRUE(engine->service<tl::Audio>().paused());
    EXPECT_TRUE(active("Canvas/Setting/Window/SoundOff"));
    EXPECT_FALSE(active("Canvas/Setting/Window/SoundOn"));
    EXPECT_TRUE(GameConstants::IsSetting);

    ASSERT_TRUE(click("Canvas/Setting/Window/Sound"));
    EXPECT_EQ(prefs().getInt("SOUND", 1), 1);
    EXPECT_TRUE(logged("ON"));
    EXPECT_FALSE(engine->service<tl::Audio>().paused());
    EXPECT_TRUE(active("Canvas/Setting/Window/SoundOn"));
    EXPECT_FALSE(active("Canvas/Setting/Window/SoundOff"));

    ASSERT_TRUE(click("Canvas/Setting/Window/Back"));
    EXPECT_FALSE(m.Setting->activeSelf());
    EXPECT_TRUE(m.MenuButtons->activeInHierarchy());
}

// Gives the engine a data directory, so saved keys outlive one engine and are found by the next.
// SetUp asks the virtual config() each time it runs, which lets a test restart the game by calling
// SetUp again.
class MenuOnDisk : public MenuScene {
protected:
    tl::EngineConfig config() override {
        tl::EngineConfig c;
        c.dataDir = dir;
        return c;
    }
    // Runs once after the test body, not between the restarts inside it, so the directory lasts as
    // long as the test needs it.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Initialised with the fixture object, before SetUp first asks for it. The process id keeps
    // test processes running side by side out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tightline-menu-" + std::to_string(::getpid()));
};

TEST_F(MenuOnDisk, SoundSettingSurvivesARestart) {
    open();
    menu().SoundButtonClick();
    engine.reset();  // the game closes

    // The old engine is already gone, and SetUp also resets the game constants, so the muted state
    // can only come back from disk.
    SetUp();
    MenuManager& m = open();
    EXPECT_EQ(prefs().getInt("SOUND", 1), 0);
    EXPECT_TRUE(engine->service<tl::Audio>().paused());
    EXPECT_TRUE(object("Canvas/Setting/Window/SoundOff").activeSelf());
    EXPECT_FALSE(object("Canvas/Setting/Window/SoundOn").activeSelf());
    m.SoundButtonClick();
    engine.reset();

    // The third run checks the opposite value: switching the sound on again must be saved as well,
    // not just switching it off.
    SetUp();
    open();
    EXPECT_FALSE(engine->service<tl::Audio>().paused());
    EXPECT_TRUE(object("Canvas/Setting/Window/SoundOn").activeSelf());
}

// What the menu opens on when the results screen asked for a level list.
struct ReentryCase {
    const char* next;
    // A missing key and a stored 0 are different cases: the first opens list 0, the second the
    // main buttons.
    int mode;  // -1: never written
    int list;  // level list shown, -1 for the main buttons
};

class MenuReentry : public MenuScene, public ::testing::WithParamInterface<ReentryCase> {};

// Writes the request before opening, because the menu reads it while it loads.
TEST_P(MenuReentry, OpensTheAskedLevelListOnce) {
    const ReentryCase& c = GetParam();
    prefs().setString("Next", c.next);
    if (c.mode >= 0) prefs().setInt("Mode", c.mode);
    MenuManager& m = open();
    // Modes 1 to 5 map to the list one lower, so mode 3 shows index 2 and the other four lists
    // stay hidden.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.levelSelectArr[i]->activeSelf(), i == c.list) << i;
    EXPECT_EQ(m.MenuButtons->activeSelf(), c.list < 0);
    // A request of "true" is turned to "false" even when the mode has no list, as with 0 and 6.
    // Other values are left as they were.
    EXPECT_EQ(prefs().getString("Next"), std::string(c.next) == "true" ? "false" : c.next);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuReentry,
                         ::testing::Values(ReentryCase{"true", 3, 2}, ReentryCase{"true", 1, 0},
                                           ReentryCase{"true", 5, 4}, ReentryCase{"true", -1, 0},
                                           ReentryCase{"true", 0, -1}, ReentryCase{"true", 6, -1},
                                           ReentryCase{"false", 3, -1}, ReentryCase{"", 2, -1}));

TEST_F(MenuScene, ReentryStillAppliesTheLocksOfTheMode) {
    prefs().setString("Next", "true");
    prefs().setInt("Mode", 3);
    // The stored number is the highest open index, so 2 leaves buttons 0, 1 and 2 pressable and
    // locks the rest.
    prefs().setInt("unlocklevelsBoat", 2);
    MenuManager& m = open();
    for (size_t i = 0; i < m.LevelButtonsBoat.size(); ++i)
        EXPECT_EQ(m.LevelButtonsBoat[i]->interactable, i <= 2) << i;
    EXPECT_EQ(GameConstants::currentModeNumber, 3);
}

TEST_F(MenuScene, ModeListReentryIsConsumed) {
    prefs().setInt("LoadModSelection", 1);
    MenuManager& m = open();
    EXPECT_TRUE(m.ModeSelection->activeInHierarchy());
    EXPECT_EQ(prefs().getInt("LoadModSelection"), 0);
    // The first opening set the key to 0, so the second must not show the mode list. The panel is
    // fetched anew through menu() because m belongs to the earlier load.
    open();
    EXPECT_FALSE(menu().ModeSelection->activeSelf());
}

TEST_F(MenuScene, EveryOpeningStoresRodZero) {
    // The stored choice of 3 is lost on opening, so a test that needs a certain rod has to choose
    // it after open().
    prefs().setInt("SelectRod", 3);
    open();
    EXPECT_EQ(prefs().getInt("SelectRod"), 0);
}

TEST_F(MenuScene, BackKeyQuitsAndLeavesNoModeChosen) {
    prefs().setInt("Mode", 3);
    prefs().setInt("Count", 7);
    open();
    // Pressed after open(), which has already run a frame, so the single frame below is the one
    // that handles the key.
    engine->input.setKey("escape", true);
    engine->frames(1);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(prefs().getString("Home"), "false");
    // The fallback of -1 tells a written 0 from a missing key.
    EXPECT_EQ(prefs().getInt("Mode", -1), 0);
    EXPECT_EQ(prefs().getInt("Count", -1), 0);
    EXPECT_TRUE(logged("Quit"));
}

TEST_F(MenuScene, BackKeyQuitsFromAnyPanel) {
    MenuManager& m = open();
    // Walks from the rod screen through the mode list to the level list of mode 2; the key must
    // still quit from there and not step back one panel.
    m.Play();
    m.RodNext();
    m.ModeBtns(2);
    engine->input.setKey("escape", true);
    engine->frames(1);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(prefs().getString("Home"), "false");
}

TEST_F(MenuScene, LinksOpenTheirSettingsAndOthersNothing) {
    MenuManager& m = open();
    struct Case {
        int value;
        const char* setting;
    } cases[] = {{1, "url.rateUs"},    {2, "url.moreGames"}, {3, "url.facebook"},
                 {4, "url.instagram"}, {5, "url.twitter"},   {6, "url.privacy"}};
    for (const Case& c : cases) {
        // Cleared for each value, so a match can only come from the call that follows and not from
        // an earlier link.
        engine->log().clearCaptured();
        m.OpenLink(c.value);
        EXPECT_TRUE(logged("open url: " + engine->settings.getString(c.setting))) << c.value;
    }
    // 0 and 7 lie just outside the valid range of 1 to 6.
    for (int value : {0, 7, -1}) {
        engine->log().clearCaptured();
        m.OpenLink(value);
        EXPECT_FALSE(logged("open url")) << value;
    }
}

TEST_F(MenuScene, BadgesOpenForEarnedRanksOnly) {
    // Keys count from 1 and images from 0, so "1" and "15" open images 0 and 14. Only the word
    // "true" counts: the "yes" under "7" leaves image 6 locked.
    prefs().setString("1", "true");
    prefs().setString("15", "true");
    prefs().setString("7", "yes");
    MenuManager& m = open();
    ASSERT_EQ(m.achieve_image.size(), 15u);
    ASSERT_TRUE(click("Canvas/MenuButtons/Ranks"));
    EXPECT_TRUE(active("Canvas/Achievements"));
    for (size_t k = 0; k < 15; ++k)
        EXPECT_EQ(m.achieve_image[k]->GetComponent<tl::Button>()->interactable, k == 0 || k == 14)
            << k;
}

TEST_F(MenuScene, BackFromTheRodScreenOrModeListReachesTheMainButtons) {
    for (bool fromModes : {false, true}) {
        SetUp();
        MenuManager& m = open();
        m.Play();
        if (fromModes) m.RodNext();
        // Play has already stored 0, so a mode is put back here to make the 0 below the work of
        // the Back button.
        prefs().setInt("Mode", 2);
        engine->log().clearCaptured();
        ASSERT_TRUE(click(fromModes ? "Canvas/ModeSelection/Back" : "Canvas/RodSelection/Back"));
        EXPECT_TRUE(m.MenuButtons->activeInHierarchy());
        EXPECT_FALSE(m.ModeSelection->activeSelf());
        EXPECT_FALSE(m.RodeSelection->activeSelf());
        EXPECT_FALSE(m.Rod_3d->activeSelf());
        EXPECT_EQ(prefs().getInt("Mode", -1), 0);
        EXPECT_TRUE(logged("All Disable"));
        // The two Back buttons raise different flags, and the SetUp of each round resets both
        // before they are checked.
        EXPECT_TRUE(fromModes ? GameConstants::IsMode : GameConstants::IsRodBack);
    }
}

TEST_F(MenuScene, BackFromALevelListReachesTheModeList) {
    MenuManager& m = open();
    m.Play();
    m.RodNext();
    // Mode 4 shows list index 3, whose Back button sits under LevelsSnow; the press below would be
    // refused if another list were showing.
    m.ModeBtns(4);
    ASSERT_TRUE(m.levelSelectArr[3]->activeInHierarchy());
    ASSERT_TRUE(click("Canvas/Levels/LevelsSnow/Back"));
    EXPECT_TRUE(m.ModeSelection->activeInHierarchy());
    for (auto& list : m.levelSelectArr) EXPECT_FALSE(list->activeSelf());
    EXPECT_EQ(prefs().getInt("Mode", -1), 0);
    EXPECT_TRUE(GameConstants::IsDefault);
}

TEST_F(MenuScene, QuittingLeavesNoModeChosen) {
    prefs().setInt("Mode", 5);
    prefs().setInt("Count", 2);
    open();
    engine->quit();
    EXPECT_EQ(prefs().getInt("Mode", -1), 0);
    EXPECT_EQ(prefs().getInt("Count", -1), 0);
    // Quitting through the engine clears the same two counters as the back key but leaves Home
    // unwritten, where the back key stores "false".
    EXPECT_EQ(prefs().getString("Home"), "");
}

}  // namespace
