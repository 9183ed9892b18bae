// Saved values edited behind the game's back, played through the real menu, level
// and results scenes: nothing may crash, index past a list or wrap round.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/level/game_manager.h"
#include "game/level/game_over_control.h"
#include "game/menu/menu_manager.h"
#include "game/menu/store_manager_handler.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own save directory and an engine running on it. A test writes bad values
// through prefs(), may call restart() to read them back from disk, then uses enter() to load
// scenes that have to cope with them.
class TamperedSave : public ::testing::Test {
protected:
    void SetUp() override {
        // These are statics, so they outlive the engine and would carry one test's outcome flags
        // and clock into the next test of the same process.
        GameConstants::ResetForTests();
        GameManager::time = 0;
        // Parameterised test names hold a '/'.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("tl_tamper_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        tl::Log::main().setStderr(false);
        start();
    }
    void TearDown() override {
        engine.reset();
        tl::Log::main().clearCaptured();
        tl::Log::main().setStderr(true);
        fs::remove_all(dir);
    }

    // A run of the game on the save in `dir`.
    void start() {
        tl::EngineConfig c;
        c.dataDir = dir;
        engine = std::make_unique<tl::Engine>(c);
        engine->scenes.loadBuildOrder();
    }
    // Quits and starts again, so every value comes back from the file.
    void restart() {
        // The old engine has to be gone before start() builds the next one. Assigning over it
        // would construct the new engine first, and two engines would then be open on one save.
        engine.reset();
        start();
    }
    // Loads the scene and runs a few frames (a set-up's fallback load included).
    std::string enter(const std::string& scene) {
        engine->scenes.loadNow(scene);
        engine->frames(3);
        const tl::Scene* s = engine->scenes.activeScene();
        // The name is read after the frames have run, so it can differ from the scene asked for: a
        // level that cannot be set up answers "Menu" to a request for "GamePlay".
        return s ? s->name() : "";
    }
    template <class T>
    T* find(const char* cls) {
        return dynamic_cast<T*>(engine->findComponent(cls));
    }
    tl::GameObject& object(const std::string& path) {
        tl::GameObject* go = engine->scenes.activeScene()->find(path);
        if (!go) throw std::runtime_error("no object " + path);
        return *go;
    }
    tl::PrefsStore& prefs() { return engine->prefs; }

    fs::path dir;
    std::unique_ptr<tl::Engine> engine;
};

// A megabyte of text that starts like the words the game looks for.
std::string Megabyte(const std::string& start) {
    std::string s = start;
    // The fixed seed makes equal starts give equal text, so a test can build the expected value
    // again instead of keeping the megabyte it wrote.
    std::mt19937 rng(7);
    while (s.size() < (1u << 20)) s.push_back(static_cast<char>('a' + rng() % 26));
    return s;
}

TEST_F(TamperedSave, MegabyteStringsAreKeptAndMeanNoFlagIsSet) {
    // Every string flag of the save, each a megabyte that is not the flag's word.
    const char* keys[] = {Keys::Next,           Keys::RodOwned[0],     Keys::RodOwned[4],
                          Keys::FinishOwned[1], Keys::FinishBought[1], "1"};
    // The key is part of each value, so a value that came back under the wrong key would be
    // noticed.
    for (const char* key : keys) prefs().setString(key, Megabyte(std::string("true") + key));
    ASSERT_TRUE(prefs().flush());
    restart();
    for (const char* key : keys)
        ASSERT_EQ(prefs().getString(key), Megabyte(std::string("true") + key)) << key;

    ASSERT_EQ(enter("Menu"), "Menu");
    MenuManager* menu = find<MenuManager>("MenuManager");
    ASSERT_NE(menu, nullptr);
    // Next holds text that begins with "true" but goes on, so a check of the prefix alone would
    // take it for a pending next.
    EXPECT_TRUE(menu->MenuButtons->activeInHierarchy()) << "not a pending next";
    for (auto& list : menu->levelSelectArr) EXPECT_FALSE(list->activeInHierarchy());
    menu->Play();
    menu->nextaction(1);
    EXPECT_TRUE(menu->Buy->activeInHierarchy()) << "rod 1 is not owned";
    EXPECT_TRUE(menu->Price[0]->activeInHierarchy());
    menu->Achieve();
    auto* badge = menu->achieve_image[0]->GetComponent<tl::Button>();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->interactable) << "rank 1 is not earned";
    object("Canvas/Store").SetActive(true);
    StoreManagerHandler* store = StoreManagerHandler::instance.get();
    ASSERT_NE(store, nullptr);
    // Finish 4 sits at index 1, in this row as in purchasestex, since the finish numbers run three
    // ahead of the indexes: buyRodtex(3) goes with FinishOwned[0].
    tl::Transform* finish4 = store->Rodtex[0]->transform().GetChild(1);
    EXPECT_TRUE(finish4->GetChild(0)->gameObject().activeSelf()) << "finish 4 shows its price";

    // Finish 4 chosen for the first slot, but not owned.
    prefs().setInt(Keys::FinishChosen[0], 4);
    prefs().setInt(Keys::Mode, 1);
    prefs().setInt(Keys::Level, 2);
    prefs().setInt(Keys::SelectRod, 0);
    ASSERT_EQ(enter("GamePlay"), "GamePlay");
    GameManager* level = GameManager::instance.get();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->mainTexture.empty());
    ASSERT_FALSE(level->purchasestex.empty());
    ASSERT_GE(level->purchasestex.size(), 2u);
    EXPECT_NE(level->mainTexture[0]->mainTexture, level->purchasestex[1].ptr)
        << "finish 4 is not painted on";

    GameConstants::Isfail = true;
    ASSERT_EQ(enter("GameOverScene"), "GameOverScene");
    ASSERT_TRUE(prefs().flush());
    restart();
    for (const char* key : keys)
        EXPECT_EQ(prefs().getString(key), Megabyte(std::string("true") + key)) << key;
}

TEST_F(TamperedSave, NegativeCoinsBuyNothingInTheStore) {
    // Both balances are put in debt because the purchases below draw on different ones: the finish
    // on Coins, the damage upgrade on TotalCoinsEarned.
    prefs().setInt(Keys::Coins, -500);
    prefs().setInt(Keys::TotalCoinsEarned, -100);
    ASSERT_EQ(enter("Menu"), "Menu");
    object("Canvas/Store").SetActive(true);
    StoreManagerHandler* store = StoreManagerHandler::instance.get();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Coinstxt->text, "-500");

    store->buyRodtex(3);
    EXPECT_EQ(prefs().getInt(Keys::Coins), -500);
    // A key never written reads as an empty string, so the refused purchase left no ownership flag
    // behind.
    EXPECT_EQ(prefs().getString(Keys::FinishOwned[0]), "");
    EXPECT_TRUE(store->notEnoughCoins->activeInHierarchy());

    // The notice is still up from the first refusal and would satisfy the last check by itself.
    store->notEnoughCoins->SetActive(false);
    store->buyDamage(2);
    EXPECT_EQ(prefs().getInt(Keys::TotalCoinsEarned), -100);
    EXPECT_EQ(prefs().getInt(Keys::buyDamage), 0);
    EXPECT_TRUE(store->notEnoughCoins->activeInHierarchy());
}

// A win pays coins and experience; a balance edited up to the top of the range
// stays there instead of wrapping round to a debt.
TEST_F(TamperedSave, AWinOnATopBalanceDoesNotWrapRound) {
    // Ten below the top, so a prize of more than ten coins passes INT_MAX and has to be cut to it.
    // Experience begins at the top, where adding even one would overflow.
    prefs().setInt(Keys::Coins, INT_MAX - 10);
    prefs().setInt(Keys::Xp, INT_MAX);
    GameConstants::Iswin = true;
    GameConstants::currentModeNumber = 1;
    GameConstants::currentLevelNumber = 2;
    ASSERT_EQ(enter("GameOverScene"), "GameOverScene");
    EXPECT_EQ(prefs().getInt(Keys::Coins), INT_MAX);
    EXPECT_EQ(prefs().getInt(Keys::Xp), INT_MAX);
    auto* results = find<GameOverControl>("GameOverControl");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->CoinsTxt->text, std::to_string(INT_MAX));
}

// Every whole-number key of the save at the ends of the range, played through the
// menu, a level and the results with their everyday buttons. With the sanitizers
// on, any sum or index that the value could push out of range stops the test.
struct ExtremeCase {
    int value;
    bool playable;  // mode 1, level 2 and rod 0 kept valid, so the level is set up
};

// GoogleTest prints a failing parameter through this operator, found by lookup in the type's own
// namespace; without it the report would show raw bytes.
std::ostream& operator<<(std::ostream& os, const ExtremeCase& c) {
    return os << c.value << (c.playable ? " playable" : "");
}

class ExtremeValues : public TamperedSave, public ::testing::WithParamInterface<ExtremeCase> {
protected:
    // Writes v under each of the whole-number keys gathered here. It is called again before each
    // scene because buttons pressed in the scene before may have put ordinary values back.
    void tamper(int v) {
        std::vector<const char*> keys = {Keys::Mode,
                                         Keys::Coins,
                                         Keys::Xp,
                                         Keys::SelectRod,
                                         Keys::SOUND,
                                         Keys::Rewarded,
                                         Keys::Rate,
                                         Keys::TotalCoinsEarned,
                                         Keys::LoadModSelection,
                                         Keys::HelpDialogue,
                                         Keys::ObjectiveDialogue,
                                         Keys::ThroughArrow,
                                         Keys::throughHock,
                                         Keys::PullHock,
                                         Keys::PlayhandMenu,
                                         Keys::PlayhandRod,
                                         Keys::ModeSelectionhand,
                                         Keys::levelSelectionhand,
                                         Keys::buyDamage,
                                         Keys::buyHitpoints,
                                         Keys::arrows};
        for (auto list : {Keys::LevelOfMode, Keys::UnlockOfMode, Keys::HelpOfMode})
            keys.insert(keys.end(), list.begin(), list.end());
        keys.insert(keys.end(), Keys::FinishChosen.begin(), Keys::FinishChosen.end());
        for (const char* key : keys) prefs().setInt(key, v);
    }
};

TEST_P(ExtremeValues, MenuLevelAndResultsPlayOn) {
    const ExtremeCase& c = GetParam();
    tamper(c.value);
    prefs().setString(Keys::Next, Keys::True);
    ASSERT_EQ(enter("Menu"), "Menu");
    MenuManager* menu = find<MenuManager>("MenuManager");
    ASSERT_NE(menu, nullptr);
    menu->LevelStatus();
    menu->displayItems();
    menu->SoundButtonClick();
    menu->Achieve();
    menu->Play();
    menu->nextaction(1);
    menu->Buyitem();
    menu->RewardedVideo();
    tamper(c.value);
    menu->ModeSelect();
    object("Canvas/Store").SetActive(true);
    if (StoreManagerHandler* store = StoreManagerHandler::instance.get()) {
        store->buyRodtex(4);
        store->buyDamage(2);
        store->buyArrows(20);
    }
    engine->frames(3);

    tamper(c.value);
    // These go in after tamper(), which would otherwise overwrite mode and rod again. With them
    // valid the level loads, while coins, help flags and the rest stay extreme.
    if (c.playable) {
        prefs().setInt(Keys::Mode, 1);
        prefs().setInt(Keys::Level, 2);
        prefs().setInt(Keys::SelectRod, 0);
    }
    std::string scene = enter("GamePlay");
    // Without a valid mode, level and rod the set-up gives up on the level and loads the menu
    // instead.
    EXPECT_EQ(scene, c.playable ? "GamePlay" : "Menu");
    if (GameManager* level = GameManager::instance.get(); level && scene == "GamePlay") {
        level->StartingGame();
        level->HelpCall();
        level->InfoButton();
        level->Pause();
        level->Resume();
        engine->frames(120);
        level->OnNext();
        engine->frames(2);
    }

    tamper(c.value);
    GameConstants::Iswin = true;
    // These statics carry the mode and level just played into the results, so they are put out of
    // range too; with mode INT_MIN, even taking one away to get an index would overflow.
    GameConstants::currentModeNumber = c.value;
    GameConstants::currentLevelNumber = c.value;
    ASSERT_EQ(enter("GameOverScene"), "GameOverScene");
    auto* results = find<GameOverControl>("GameOverControl");
    ASSERT_NE(results, nullptr);
    results->OnNext();
    engine->frames(3);
    EXPECT_EQ(engine->scenes.activeScene()->name(), "Menu");
}

// Each end runs twice: once with everything extreme, to drive the fallback to the menu, and once
// with a valid mode, level and rod, to get the other extreme values into a real level.
INSTANTIATE_TEST_SUITE_P(EndsOfTheRange, ExtremeValues,
                         ::testing::Values(ExtremeCase{INT_MIN, false}, ExtremeCase{INT_MAX, false},
                                           ExtremeCase{INT_MIN, true}, ExtremeCase{INT_MAX, true}));

}  // namespace
