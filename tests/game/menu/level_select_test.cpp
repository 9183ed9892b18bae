// Choosing a mode and a level: the locks, the shared page index, the hand-over to
// the gameplay scene and the loading bar.
#include <algorithm>
#include <vector>

#include "menu_scene.h"
#include "platform/ui/slider.h"

namespace {

// Walks the menu from mode to level to loading, mostly by calling the MenuManager's own methods
// and sometimes by clicking a button by its path. ModeBtns sets the current mode and opens its
// list, and a level button then stores the choice and starts the load, so a test must choose the
// mode before it presses a level. Saved keys written before the menu opens stand for earlier play.
// The modes share one page index, levelcount, which outlives a change of list.
const char* kProgressKeys[] = {"unlocklevels", "unlocklevelsStream", "unlocklevelsBoat",
                               "unlocklevelsSnow", "unlocklevelsForest"};
// Both key tables run in mode order and are read at mode - 1. Mode 6 has no list and so no entry
// in either.
const char* kLevelKeys[] = {"Level", "LevelStream", "LevelBoat", "LevelSnow", "LevelForest"};

// Returns the manager's own list, not a copy, so a click on an entry acts on the live menu. The
// mode must be 1 to 5.
MenuManager::ButtonList& ButtonsOf(MenuManager& m, int mode) {
    MenuManager::ButtonList* lists[] = {&m.LevelButtons, &m.LevelButtonsStream, &m.LevelButtonsBoat,
                                        &m.LevelButtonsSnow, &m.LevelButtonsForest};
    return *lists[mode - 1];
}

struct LockCase {
    int mode;
    int progress;  // -1: never written
    // One more than the progress, up to the 20 there are: progress 4 opens 5, while 19 and 20 both
    // open 20. An unwritten key counts as 0 and opens level 1.
    int open;      // levels that can be pressed
};

class LevelLocks : public MenuScene, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLocks, OnlyLevelsUpToOnePastTheProgressArePressable) {
    const LockCase& c = GetParam();
    if (c.progress >= 0) prefs().setInt(kProgressKeys[c.mode - 1], c.progress);
    MenuManager& m = open();
    m.Play();
    m.RodNext();
    m.ModeBtns(c.mode);
    ASSERT_TRUE(m.levelSelectArr[c.mode - 1]->activeInHierarchy());
    auto& buttons = ButtonsOf(m, c.mode);
    ASSERT_EQ(buttons.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(buttons[i]->interactable, i < c.open) << "level " << i + 1;
    // A locked level cannot be chosen at all.
    if (c.open < 20) {
        // Counting from 0, index open is the first locked button: with 5 open it is level 6. With
        // all 20 open it would lie past the end, hence the condition.
        EXPECT_FALSE(buttons[c.open]->click());
        EXPECT_FALSE(m.Loading->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelLocks,
                         ::testing::Values(LockCase{1, -1, 1}, LockCase{1, 1, 2}, LockCase{4, 4, 5},
                                           LockCase{2, 0, 1}, LockCase{3, 19, 20},
                                           LockCase{5, 20, 20}, LockCase{5, 9, 10}));

TEST_F(MenuScene, LocksOfOneModeLeaveTheOthersAlone) {
    prefs().setInt("unlocklevelsSnow", 4);
    MenuManager& m = open();
    m.ModeBtns(4);
    // Nothing is saved for these modes, yet all their buttons are still pressable: the locks are
    // put on a list when its own mode is chosen, not when the menu opens.
    for (int mode : {1, 2, 3, 5})
        for (auto& b : ButtonsOf(m, mode)) EXPECT_TRUE(b->interactable) << mode;
}

TEST_F(MenuScene, ModeButtonsOpenTheirListAndPicture) {
    MenuManager& m = open();
    for (int mode = 1; mode <= 5; ++mode) {
        m.Play();
        m.RodNext();
        // Stopped on purpose, so that the 1 expected below has to come from the mode button.
        engine->time.timeScale = 0.0f;
        ASSERT_TRUE(click("Canvas/ModeSelection/Mode" + std::to_string(mode)));
        EXPECT_EQ(engine->time.timeScale, 1.0f);
        EXPECT_EQ(prefs().getInt("Mode"), mode);
        EXPECT_EQ(GameConstants::currentModeNumber, mode);
        EXPECT_FALSE(m.ModeSelection->activeSelf());
        EXPECT_TRUE(m.levelSelectArr[mode - 1]->activeInHierarchy());
        for (size_t i = 0; i < m.levelimage.size(); ++i)
            EXPECT_EQ(m.levelimage[i]->activeSelf(), static_cast<int>(i) == mode - 1);
        EXPECT_TRUE(logged("key display - " + std::to_string(mode)));
        // Leaves the list so that the next pass can come in through Play again.
        m.BackButtonlevels();
    }
}

TEST_F(MenuScene, PictureButtonOnlyChangesThePicture) {
    MenuManager& m = open();
    m.Play();
    m.RodNext();
    m.Nextbuttonpress(4);
    for (size_t i = 0; i < m.levelimage.size(); ++i)
        EXPECT_EQ(m.levelimage[i]->activeSelf(), i == 3);
    EXPECT_TRUE(m.ModeSelection->activeSelf());
    // The default of -1 tells a stored 0 from a missing key: the picture button must leave the
    // mode at 0.
    EXPECT_EQ(prefs().getInt("Mode", -1), 0);
    // A mode with no picture changes none.
    m.Nextbuttonpress(9);
    EXPECT_TRUE(m.levelimage[3]->activeSelf());
}

TEST_F(MenuScene, ChoosingAModeRetiresTheModeHint) {
    MenuManager& m = open();
    m.ModeBtns(2);
    EXPECT_FALSE(m.directionHands[2]->activeSelf());
    EXPECT_EQ(prefs().getInt("ModeSelectionhand"), 1);
}

TEST_F(MenuScene, ClockModeLoadsAtOnceWithoutAList) {
    // A different value in each key, 3 to 7, so that a write to any of them by the clock mode
    // would show.
    for (int k = 0; k < 5; ++k) prefs().setInt(kLevelKeys[k], k + 3);
    MenuManager& m = open();
    m.Play();
    m.RodNext();
    ASSERT_TRUE(click("Canvas/ModeSelection/Mode6"));
    EXPECT_EQ(prefs().getInt("Mode"), 6);
    EXPECT_EQ(GameConstants::currentModeNumber, 6);
    for (auto& list : m.levelSelectArr) EXPECT_FALSE(list->activeSelf());
    EXPECT_FALSE(m.ModeSelection->activeSelf());
    EXPECT_TRUE(m.Loading->activeInHierarchy());
    ASSERT_TRUE(m.async);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(prefs().getInt(kLevelKeys[k]), k + 3);
    // Choosing a level from a list writes both of these keys; the clock mode must write neither.
    EXPECT_FALSE(prefs().hasKey("SelcetedLevels"));
    EXPECT_FALSE(prefs().hasKey("Count"));
}

TEST_F(MenuScene, ChoosingABoatLevelHandsItToTheGameplayScene) {
    // Progress 6 opens seven levels, which makes level 7 the last that can be pressed. The normal
    // mode's level 4 must survive, and the count of 9 must be reset.
    prefs().setInt("unlocklevelsBoat", 6);
    prefs().setInt("Level", 4);
    prefs().setInt("Count", 9);
    MenuManager& m = open();
    m.Play();
    m.RodNext();
    m.ModeBtns(3);
    ASSERT_TRUE(click("Canvas/Levels/LevelsBoat/Pages/Page1/Level7"));
    EXPECT_EQ(prefs().getInt("LevelBoat"), 7);
    EXPECT_EQ(prefs().getInt("SelcetedLevels"), 7);
    EXPECT_EQ(prefs().getInt("Count", -1), 0);
    EXPECT_EQ(prefs().getInt("Level"), 4);
    EXPECT_TRUE(m.Loading->activeInHierarchy());
    for (auto& list : m.levelSelectArr) EXPECT_FALSE(list->activeSelf());
    EXPECT_EQ(GameConstants::currentModeNumber, 3);
}

TEST_F(MenuScene, OnlyANormalLevelRetiresTheLevelHint) {
    for (int mode = 1; mode <= 5; ++mode) {
        // Run again by hand so each mode starts with the hint unused. Mode 1 goes first and
        // retires it, which would otherwise spoil the check for the other four.
        SetUp();
        MenuManager& m = open();
        m.ModeBtns(mode);
        ButtonsOf(m, mode)[0]->click();
        EXPECT_EQ(m.directionHands[3]->activeSelf(), mode != 1) << mode;
        EXPECT_EQ(prefs().getInt("levelSelectionhand"), mode == 1 ? 1 : 0) << mode;
    }
}

TEST_F(MenuScene, PageArrowsShareOneIndexAcrossModes) {
    MenuManager& m = open();
    ASSERT_EQ(m.levelArray.size(), 3u);
    ASSERT_EQ(m.levelArray3.size(), 3u);
    m.ModeBtns(1);
    ASSERT_TRUE(click("Canvas/Levels/LevelsNormal/NextPage"));
    EXPECT_EQ(m.levelcount, 1);
    EXPECT_TRUE(m.levelArray[1]->activeSelf());
    m.BackButtonlevels();
    m.ModeBtns(3);
    // Opening another list does not redisplay it; its first arrow press goes on from 1.
    EXPECT_TRUE(m.levelArray3[0]->activeSelf());
    // The index is still 1 from the normal list, so one press takes the boat list from its first
    // page straight to its third.
    ASSERT_TRUE(click("Canvas/Levels/LevelsBoat/NextPage"));
    EXPECT_EQ(m.levelcount, 2);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m.levelArray3[i]->activeSelf(), i == 2) << i;
}

TEST_F(MenuScene, PageArrowsStopAtTheEnds) {
    MenuManager& m = open();
    m.ModeBtns(1);
    m.Prevlevl();
    EXPECT_EQ(m.levelcount, 0);
    EXPECT_TRUE(m.levelArray[0]->activeSelf());
    for (int i = 0; i < 5; ++i) m.Nextlevl();
    EXPECT_EQ(m.levelcount, 2);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m.levelArray[i]->activeSelf(), i == 2) << i;
    // One step back from the end gives 1, so the presses made past the last page were not saved
    // up.
    m.Prevlevl();
    EXPECT_EQ(m.levelcount, 1);
}

TEST_F(MenuScene, EachListsArrowsTurnItsOwnPages) {
    MenuManager& m = open();
    using Op = void (MenuManager::*)();
    struct Case {
        Op next;
        MenuManager::ObjectList MenuManager::*pages;
    } cases[] = {{&MenuManager::Nextlevl, &MenuManager::levelArray},
                 {&MenuManager::Nextlevl2, &MenuManager::levelArray2},
                 {&MenuManager::Nextlevl3, &MenuManager::levelArray3},
                 {&MenuManager::Nextlevl4, &MenuManager::levelArray4},
                 {&MenuManager::Nextlevl5, &MenuManager::levelArray5}};
    for (const Case& c : cases) {
        // All five arrows move the same index. Without this reset the second case would go on to
        // page 2 and its check of page 1 would fail.
        m.levelcount = 0;
        (m.*c.next)();
        auto& pages = m.*c.pages;
        EXPECT_TRUE(pages[1]->activeSelf());
        EXPECT_FALSE(pages[0]->activeSelf());
    }
}

TEST_F(MenuScene, TwentyLevelButtonsPerListNumberedInOrder) {
    MenuManager& m = open();
    for (int mode = 1; mode <= 5; ++mode) {
        auto& buttons = ButtonsOf(m, mode);
        ASSERT_EQ(buttons.size(), 20u);
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(buttons[i]->onClick.size(), 1u);
            EXPECT_EQ(buttons[i]->onClick[0].op, "levelBtns");
            // The argument is the level number, not the index: the button at index 6 carries 7.
            // The mode is not part of the entry, as the operation has the same name in all five
            // lists.
            EXPECT_EQ(buttons[i]->onClick[0].arg, i + 1);
        }
    }
}

TEST_F(MenuScene, LoadingBarFollowsTheBackgroundLoad) {
    MenuManager& m = open();
    m.ModeBtns(1);
    m.LevelButtons[0]->click();
    ASSERT_TRUE(m.loadingBar);
    std::vector<float> seen;
    // The scene's name is checked before each reading, because m and its bar belong to the menu
    // and must not be touched once the next scene is in. The 600 frames keep a load that never
    // ends from hanging the test.
    for (int i = 0; i < 600 && engine->scenes.activeScene()->name() == "Menu"; ++i) {
        seen.push_back(m.loadingBar->value);
        engine->frames(1);
    }
    EXPECT_EQ(engine->scenes.activeScene()->name(), "GamePlay");
    // An empty or single reading would count as sorted, so at least two are needed for the next
    // check to mean anything.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // A bar stuck at zero would also pass as sorted; this makes sure it moved.
    EXPECT_GT(seen.back(), 0.0f);
    EXPECT_LE(seen.back(), 1.0f);
}

}  // namespace
