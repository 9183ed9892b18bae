// Level set-up of the real gameplay scene: every band of every mode, the panels,
// the rod finishes, mode 6 and the saves the scene cannot hold.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "level_fixture.h"
#include "platform/render/render_settings.h"

namespace {

// Loads the gameplay scene on many different saves and checks the level it sets up. The main table
// gives for a mode and level the clock, the target, the extra fish and the panel, and one
// parameterised test plays each row and compares the scene with it. The other tests cover the
// hints, mode 6, a forest level beyond the table, the rod finishes and saves with values out of
// range. Saved keys and static values must be in place before the scene loads, because the set-up
// reads them then; what a test puts there beforehand is either its input or a mark that shows
// whether the set-up wrote over it.
enum class Extra { None, Color, Boat };
// Start and Help are separate panels, and with either of them the clock waits.
enum class Shown { None, Start, Help };

// One level and what its set-up must give. `list` chooses between the colour fish and the boat
// fish, and `set` is the index of the one entry awake in that list, or -1 for none.
struct BandCase {
    int mode, level;
    float clock;
    int target;
    Extra list;
    int set;
    Shown panel;
    int objective;  // -1: none shown
    // Lines that must be in the log, among others; an empty list asks for nothing.
    std::vector<std::string> logs;
};

// The evening sky serves two modes, and the default covers modes 1 and 5, so a new mode gets the
// day sky unless it has its own case.
const char* SkyOf(int mode) {
    switch (mode) {
        case 2:
        case 3:
            return "sky:evening";
        case 4:
            return "sky:snow";
        default:
            return "sky:day";
    }
}

std::ostream& operator<<(std::ostream& os, const BandCase& c) {
    return os << "mode " << c.mode << " level " << c.level;
}

// Rows sit at the edges of the bands, where clock, target or fish change. The target is often not
// the level number: mode 2 starts again at 1 on level 6 and reaches 4 on level 10. In mode 3
// levels 1 to 8 show boat set 5, level 11 starts at set 0 and level 15 ends at set 4, and level 16
// begins again at 0. In mode 4 the colour set comes in with level 11.
const std::vector<BandCase> kBands = {
    // Normal.
    {1, 1, 60, 1, Extra::None, -1, Shown::Start, 0, {" 1 - 5 -- 1"}},
    {1, 2, 60, 2, Extra::None, -1, Shown::None, -1, {" 1 - 5 -- 2"}},
    {1, 4, 100, 4, Extra::None, -1, Shown::None, -1, {" 1 - 5 -- 4"}},
    {1, 7, 45, 7, Extra::None, -1, Shown::None, -1, {" 6 - 10 - 7"}},
    {1, 12, 200, 8, Extra::None, -1, Shown::None, -1, {" 11 - 15"}},
    {1, 18, 400, 8, Extra::None, -1, Shown::None, -1, {" 16 - 20  8"}},
    // Stream; its level line shows the clock left from before (0 in a fresh run).
    {2, 1, 60, 1, Extra::None, -1, Shown::Start, 1, {"Current level No. - 1--0", "Help"}},
    {2, 3, 100, 3, Extra::None, -1, Shown::None, -1, {" 1 - 5 -- 3"}},
    {2, 6, 45, 1, Extra::Color, 0, Shown::None, -1, {" 6 - 10 - 1"}},
    {2, 10, 45, 4, Extra::Color, 0, Shown::None, -1, {" 6 - 10 - 4"}},
    {2, 11, 120, 2, Extra::None, -1, Shown::None, -1, {" 11 - 15 - 120--11"}},
    {2, 15, 250, 8, Extra::None, -1, Shown::None, -1, {" 11 - 15 - 250--15"}},
    {2, 16, 50, 1, Extra::Color, 0, Shown::None, -1, {" 16 - 20  1"}},
    {2, 20, 50, 4, Extra::Color, 0, Shown::None, -1, {"Current level No. - 20--0"}},
    // Boat.
    {3, 1, 60, 1, Extra::Boat, 5, Shown::Start, 2, {" 1 - 5 -- 1", " 6 - 10 - 1", "Help"}},
    {3, 4, 100, 4, Extra::Boat, 5, Shown::None, -1, {"Current level No. - 4"}},
    {3, 5, 100, 5, Extra::Boat, 5, Shown::Help, 3, {" 1 - 5 -- 5", "Help"}},
    {3, 6, 150, 5, Extra::Boat, 5, Shown::None, -1, {" 6 - 10 - 5"}},
    {3, 8, 140, 4, Extra::Boat, 5, Shown::None, -1, {" 6 - 10 - 4"}},
    {3, 11, 150, 1, Extra::Boat, 0, Shown::Help, 4, {" 11 - 15 - 150--11"}},
    {3, 12, 150, 2, Extra::Boat, 1, Shown::None, -1, {}},
    {3, 13, 200, 3, Extra::Boat, 2, Shown::None, -1, {}},
    {3, 14, 250, 4, Extra::Boat, 3, Shown::None, -1, {" 11 - 15 - 250--14"}},
    {3, 15, 300, 5, Extra::Boat, 4, Shown::None, -1, {}},
    {3, 16, 150, 1, Extra::Boat, 0, Shown::None, -1, {" 11 - 15 - 150--16"}},
    {3, 19, 250, 4, Extra::Boat, 3, Shown::None, -1, {}},
    {3, 20, 300, 5, Extra::Boat, 4, Shown::None, -1, {}},
    // Snow.
    {4, 1, 60, 1, Extra::None, -1, Shown::Start, 5, {"Help"}},
    {4, 3, 250, 3, Extra::None, -1, Shown::None, -1, {"else"}},
    {4, 6, 250, 2, Extra::None, -1, Shown::None, -1, {}},
    {4, 7, 270, 3, Extra::None, -1, Shown::None, -1, {}},
    {4, 10, 300, 6, Extra::None, -1, Shown::None, -1, {}},
    {4, 11, 270, 2, Extra::Color, 4, Shown::Help, 6, {"Enter", "Help"}},
    {4, 12, 270, 2, Extra::Color, 4, Shown::None, -1, {"Enter", "else"}},
    {4, 14, 300, 3, Extra::Color, 4, Shown::None, -1, {}},
    {4, 15, 300, 4, Extra::Color, 4, Shown::None, -1, {}},
    {4, 16, 300, 2, Extra::Color, 4, Shown::None, -1, {}},
    {4, 17, 300, 3, Extra::Color, 4, Shown::None, -1, {}},
    {4, 18, 320, 4, Extra::Color, 4, Shown::None, -1, {}},
    {4, 19, 320, 5, Extra::Color, 4, Shown::None, -1, {}},
    {4, 20, 350, 6, Extra::Color, 4, Shown::None, -1, {"Current level No. - 20"}},
    // Forest: its colour set swims at every level.
    {5, 1, 60, 1, Extra::Color, 3, Shown::Start, 7, {"Help"}},
    {5, 5, 100, 5, Extra::Color, 3, Shown::None, -1, {}},
    {5, 6, 50, 1, Extra::Color, 3, Shown::None, -1, {}},
    {5, 10, 50, 4, Extra::Color, 3, Shown::None, -1, {}},
    {5, 11, 180, 2, Extra::Color, 3, Shown::None, -1, {}},
    {5, 13, 200, 4, Extra::Color, 3, Shown::None, -1, {}},
    {5, 15, 320, 5, Extra::Color, 3, Shown::None, -1, {}},
    {5, 16, 70, 1, Extra::Color, 3, Shown::None, -1, {}},
    {5, 20, 70, 4, Extra::Color, 3, Shown::None, -1, {"Current level No. - 20"}},
};

struct BandTest : LevelTest, ::testing::WithParamInterface<BandCase> {};

// Only the named entry of a fish list is awake.
void ExpectOnlyEntry(const GameManager::ObjectList& list, int awake, const char* what) {
    // An `awake` of -1 equals no index, so the same loop also checks that the whole list sleeps.
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(LevelTest::active(list, i), static_cast<int>(i) == awake)
            << what << "[" << i << "]";
}

TEST_P(BandTest, SetsClockTargetFishSkyAndPanel) {
    const BandCase& c = GetParam();
    // Spreads the five rods over the rows without a column of their own: level 7 plays with rod 2,
    // level 20 with rod 0. The result stays within 0 to 4, the range the scene can hold.
    const int rod = c.level % 5;
    GameManager& gm = play(c.mode, c.level, rod);

    EXPECT_EQ(GameConstants::currentModeNumber, c.mode);
    EXPECT_EQ(GameConstants::currentLevelNumber, c.level);
    EXPECT_FLOAT_EQ(GameManager::time, c.clock);
    EXPECT_EQ(GameConstants::TotalEnemy, c.target);
    ASSERT_TRUE(gm.CountText);
    EXPECT_EQ(gm.CountText->text, "0 / " + std::to_string(c.target));
    // A panel holds the clock back until the player closes it, so the clock has to be off in just
    // those rows.
    EXPECT_EQ(gm.isUpdate, c.panel == Shown::None) << "the clock runs unless a panel waits";

    ExpectOnlyEntry(gm.ColorFishes, c.list == Extra::Color ? c.set : -1, "ColorFishes");
    ExpectOnlyEntry(gm.BoatFishesLevel, c.list == Extra::Boat ? c.set : -1, "BoatFishesLevel");
    // Modes count from 1 and the lists from 0, so mode 1 wakes entry 0. The player and control
    // lists go by the rod instead.
    ExpectOnlyEntry(gm.Levels, c.mode - 1, "Levels");
    ExpectOnlyEntry(gm.FishesMode, c.mode - 1, "FishesMode");
    ExpectOnlyEntry(gm.Player, rod, "Player");
    ExpectOnlyEntry(gm.GamePlayControls, rod, "GamePlayControls");
    // Only mode 2 uses these figures, so in the other modes the whole list must sleep.
    ExpectOnlyEntry(gm.WalkPlayer, c.mode == 2 ? rod : -1, "WalkPlayer");

    // The angler comes from the rod and the spawn point from the mode, so a mix-up of the two
    // indexes puts the wrong pair together and shows as a distance.
    tl::GameObject* angler = gm.Player[static_cast<size_t>(rod)].get();
    tl::GameObject* spawn = gm.SpawnPoint[static_cast<size_t>(c.mode - 1)].get();
    EXPECT_NEAR(glm::distance(angler->transform().position(), spawn->transform().position()), 0,
                1e-4);
    if (c.mode == 4) {
        // A quaternion and its negative are the same turn, so the sign of the dot product is
        // dropped; 1 then means equal rotations.
        float same =
            std::abs(glm::dot(angler->transform().rotation(), spawn->transform().rotation()));
        EXPECT_NEAR(same, 1, 1e-4) << "snow mode turns the angler to its spawn point";
    }

    EXPECT_EQ(tl::RenderSettings::current(engine).skybox.name, SkyOf(c.mode));

    EXPECT_EQ(active(gm.StartPanal), c.panel == Shown::Start);
    EXPECT_EQ(active(gm.HelpBg), c.panel == Shown::Help);
    ASSERT_TRUE(gm._gameObjectives);
    // Without a panel the text must be empty, so text left in the scene fails here too.
    EXPECT_EQ(gm._gameObjectives->text,
              c.objective < 0 ? "" : gm._objectives[static_cast<size_t>(c.objective)]);
    for (const std::string& line : c.logs) EXPECT_TRUE(logged(line)) << line;
    EXPECT_FALSE(logged("GamePlay Get Null So Go to MainMenu"));
}

INSTANTIATE_TEST_SUITE_P(EveryBand, BandTest, ::testing::ValuesIn(kBands));

TEST_F(LevelTest, CreationClearsTheOfferAndStartupShowsTheFirstHints) {
    // Creating the manager has to clear this key, or the new level would begin as if an offer were
    // still open.
    engine.prefs.setInt(Keys::Rewarded, 1);  // left by a run killed during an offer
    GameManager& gm = play(1, 3);
    EXPECT_EQ(engine.prefs.getInt(Keys::Rewarded), 0);
    EXPECT_TRUE(logged(" LOAD GAME DATA NUMBER OF CURRENT MODE     ''''''''    0"));
    EXPECT_TRUE(shown(gm.arrowImages, 4));
    EXPECT_TRUE(shown(gm.arrowImages, 5));
    for (int key : {0, 1, 2, 3, 6, 7, 8}) EXPECT_FALSE(shown(gm.arrowImages, key)) << key;
    for (const char* key : Keys::HelpOfMode) EXPECT_EQ(engine.prefs.getInt(key), 0) << key;
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1.0f);
}

TEST_F(LevelTest, DismissedHintsStayHidden) {
    // These are the keys HelpCall() and StartingGame() save when they hide hints 4 and 5. With
    // both saved, start-up must leave the two hints hidden.
    engine.prefs.setInt(Keys::HelpDialogue, 1);
    engine.prefs.setInt(Keys::ObjectiveDialogue, 1);
    GameManager& gm = play(2, 4);
    EXPECT_FALSE(shown(gm.arrowImages, 4));
    EXPECT_FALSE(shown(gm.arrowImages, 5));
}

TEST_F(LevelTest, ModeSixRunsNinetySecondsAndKeepsTheLastTarget) {
    // Mode 6 sets neither a target nor a level number, so both values must come through the set-up
    // unchanged; 3 and 7 are there to be recognised.
    GameConstants::TotalEnemy = 3;  // left by an earlier level of this run
    GameConstants::currentLevelNumber = 7;
    GameManager& gm = play(6, 0);
    EXPECT_FLOAT_EQ(GameManager::time, 90.0f);
    EXPECT_TRUE(gm.isUpdate);
    EXPECT_EQ(GameConstants::TotalEnemy, 3);
    EXPECT_EQ(GameConstants::currentLevelNumber, 7);
    EXPECT_TRUE(active(gm.Levels, 5));
    EXPECT_TRUE(active(gm.FishesMode, 5));
    EXPECT_FALSE(active(gm.StartPanal));

    // A clock running twice would be down to 90 - 120 * dt() after these frames.
    engine.frames(60);
    // Set-up and start-up both start the clock; it still runs at one second a second.
    EXPECT_NEAR(GameManager::time, 90.0f - 60 * dt(), 1e-3);
}

TEST_F(LevelTest, ForestLevelOutsideTheListStillWakesItsColourFish) {
    GameManager& gm = play(5, 11);
    // Put to sleep again so that the direct call below has something to wake.
    gm.ColorFishes[3]->SetActive(false);
    // Level 25 lies past the forest rows, which end at 20. The clock and target get values of
    // their own, 12 and 9, to show that no band was applied while the colour fish still woke.
    GameConstants::currentLevelNumber = 25;
    GameManager::time = 12;
    GameConstants::TotalEnemy = 9;
    gm.ModeHandlingForest();
    EXPECT_TRUE(active(gm.ColorFishes, 3));
    EXPECT_FLOAT_EQ(GameManager::time, 12.0f);
    EXPECT_EQ(GameConstants::TotalEnemy, 9);
}

// One finish on one rod slot. `owned` is the key that marks it bought, or null to leave it
// unbought, and `choice` is the value saved under the slot's own key.
struct FinishCase {
    const char* owned;
    const char* slotKey;
    int choice;
    size_t slot;
    int texture;  // purchasestex entry expected on the slot; -1: unchanged
    const char* log;
};

// A slot is painted only when the finish chosen for it is also owned. In the second row choice 4
// under "5th_tex" picks the finish bought under "6th_text" and gives entry 3. The third row owns a
// finish but chooses the other one, and the fourth chooses one without owning it, so both keep the
// plain rod.
TEST_F(LevelTest, OwnedAndChosenFinishesPaintTheirRodSlot) {
    const std::vector<FinishCase> cases = {
        {"3rd_text", "3rd_tex", 3, 0, 0, "blue"},
        {"6th_text", "5th_tex", 4, 1, 3, nullptr},
        {"7th_text", "7th_tex", 4, 2, -1, nullptr},  // owned, but the slot's other finish is chosen
        {nullptr, "9th_tex", 4, 3, -1, nullptr},     // chosen, never owned
    };
    // The rows use different slots and keys, so one save holds them together and a single load
    // checks the four.
    for (const FinishCase& c : cases) {
        if (c.owned) engine.prefs.setString(c.owned, Keys::True);
        engine.prefs.setInt(c.slotKey, c.choice);
    }
    GameManager& gm = play(1, 2);
    EXPECT_TRUE(logged("Afterbuytex13true"));
    EXPECT_FALSE(logged("red"));
    // The plain rod's texture is what an unpainted slot must still hold.
    auto plain = engine.assets.get<tl::Texture>("tex:rod-carbon");
    for (const FinishCase& c : cases) {
        ASSERT_LT(c.slot, gm.mainTexture.size());
        const auto& painted = gm.mainTexture[c.slot]->mainTexture;
        auto want = c.texture < 0 ? plain : gm.purchasestex[static_cast<size_t>(c.texture)].ptr;
        EXPECT_EQ(painted, want) << "slot " << c.slot;
        if (c.log) {
            EXPECT_TRUE(logged(c.log));
        }
    }
}

// Saves the scene cannot hold take the missing-list way back to the menu. The
// set-up is checked before the menu it asks for has loaded (the menu sets the mode
// numbers itself).
struct BadSave {
    const char* key;
    int value;
    int mode = 1;  // the mode saved beside it
};

std::ostream& operator<<(std::ostream& os, const BadSave& b) {
    return os << b.key << " " << b.value;
}

struct BadSaveTest : LevelTest, ::testing::WithParamInterface<BadSave> {
    // Loads the scene on the save and runs the set-up, without a frame.
    GameManager& setUpOn(const BadSave& bad) {
        // Sound values first and the bad one last, so that it replaces one of them. The save is
        // then wrong in a single place, and the fallback can only come from there.
        engine.prefs.setInt(Keys::Mode, bad.mode);
        engine.prefs.setInt(Keys::Level, 3);
        engine.prefs.setInt(Keys::LevelBoat, 3);
        engine.prefs.setInt(bad.key, bad.value);
        // Numbers left as if by an earlier level. The fallback has to set them to 0, which would
        // prove nothing if they were 0 already.
        GameConstants::currentModeNumber = 2;
        GameConstants::currentLevelNumber = 5;
        engine.scenes.loadNow("GamePlay");
        GameManager& gm = *GameManager::instance;
        gm.LoadGameData();
        return gm;
    }
};

TEST_P(BadSaveTest, FallsBackToTheMenu) {
    GameManager& gm = setUpOn(GetParam());
    EXPECT_TRUE(logged("GamePlay Get Null So Go to MainMenu"));
    EXPECT_FALSE(logged(" LOAD GAME DATA NUMBER OF CURRENT MODE     ''    2"));
    EXPECT_EQ(GameConstants::currentModeNumber, 0);
    EXPECT_EQ(GameConstants::currentLevelNumber, 0);
    // The menu is only asked for at this point. No frame has run, so the manager and its lists
    // still exist and can be checked below.
    EXPECT_TRUE(engine.scenes.loadPending());
    // The check on the save must come before the scene is dressed: no angler and no scenery may
    // have been woken for a level that will not be played.
    for (size_t i = 0; i < gm.Player.size(); ++i) EXPECT_FALSE(active(gm.Player, i)) << i;
    for (size_t i = 0; i < gm.Levels.size(); ++i) EXPECT_FALSE(active(gm.Levels, i)) << i;
}

// Mostly the values just outside each range: modes run from 1 to 6, rods from 0 to 4 and levels
// from 1 to 20. The last row also saves mode 3, because the boat level is only read when that mode
// is played.
INSTANTIATE_TEST_SUITE_P(TamperedSaves, BadSaveTest,
                         ::testing::Values(BadSave{"Mode", 0}, BadSave{"Mode", 7},
                                           BadSave{"Mode", -3}, BadSave{"SelectRod", 5},
                                           BadSave{"SelectRod", -1}, BadSave{"Level", 0},
                                           BadSave{"Level", 21}, BadSave{"LevelBoat", 40, 3}));

TEST_F(BadSaveTest, TheFallbackLoadsTheMenu) {
    setUpOn({"Mode", 12});
    // One frame carries out the load that the set-up left pending.
    engine.frames(1);
    EXPECT_EQ(sceneName(), "Menu");
}

// A mode that was never saved is not treated like a saved 0, which goes back to the menu: the
// scene stays, with the first scenery awake, mode number 0 and the clock off.
TEST_F(LevelTest, AFreshSaveOpensTheFirstSceneryWithNoMode) {
    engine.scenes.loadNow("GamePlay");
    engine.frames(1);
    ASSERT_TRUE(GameManager::instance);
    GameManager& gm = *GameManager::instance;
    EXPECT_EQ(GameConstants::currentModeNumber, 0);
    EXPECT_TRUE(active(gm.Levels, 0)) << "a missing mode reads 1 where it picks a list entry";
    EXPECT_FALSE(gm.isUpdate);
    EXPECT_EQ(sceneName(), "GamePlay");
}

}  // namespace
