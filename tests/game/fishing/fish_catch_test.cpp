// Catch: counting, the time bonus, the counter, the win, the first-catch hint, the
// removal, and the glide and stages of a landed fish.
#include <gtest/gtest.h>

#include "fish_fixture.h"
#include "game/effects/music_script.h"
#include "game/effects/text_displayer.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/animation/animation.h"
#include "platform/render/text_mesh.h"

namespace {

// Prepares what FishScript::Catch touches beyond the fish and lure: the static game constants, the
// level manager's hint images and the stored hint flag.
class FishCatchTest : public FishFixture {
protected:
    void SetUp() override {
        FishFixture::SetUp();
        // A level manager that never starts: only its hint list is used here.
        tl::GameObject* holder = engine.CreateObject("GameManager");
        holder->SetActive(false);
        manager = holder->AddComponent<GameManager>();
        // Nine images are needed because the hint code reaches as far as the last one, index 8.
        for (int i = 0; i < 9; ++i)
            manager->arrowImages.emplace_back(engine.CreateObject("Arrow" + std::to_string(i)));
        // Catch finds the manager through this static pointer, so it must be set before a fish is
        // landed.
        GameManager::instance = manager;
        engine.prefs.setInt(Keys::PullHock, 1);  // hint done unless a test clears it
    }

    // A fish hooked on the lure, ready to be landed.
    FishScript* hooked(const std::string& tag = "Untagged") {
        FishScript* fish = addFish("Fish", {0, -1, 0}, tag);
        // The state and the lure's record are set together, as a real bite would leave them, so
        // that Catch can be seen to clear both.
        put(*fish, "bitten", {0, -1, 0});
        lure->bittenFish = fish;
        return fish;
    }

    // Mode and level choose the time bonus and the counter's form, while count and total feed the
    // counter text and the win test.
    void level(int mode, int level, int count, int total) {
        GameConstants::currentModeNumber = mode;
        GameConstants::currentLevelNumber = level;
        GameConstants::EnemyCount = count;
        GameConstants::TotalEnemy = total;
    }

    GameManager* manager = nullptr;
};

TEST_F(FishCatchTest, CatchCountsTheFishUpdatesTheCounterAndRemovesItLater) {
    level(1, 1, 0, 3);
    GameManager::time = 30;
    FishScript* fish = hooked();
    tl::Ref<tl::GameObject> go(&fish->gameObject());
    // The state, the count, the counter text and the lure's record change inside this call. Only
    // the removal waits for later frames.
    fish->Catch();
    EXPECT_EQ(FishStateName(fish->aistate), "caught");
    EXPECT_FALSE(lure->bittenFish);
    EXPECT_EQ(GameConstants::EnemyCount, 1);
    EXPECT_EQ(countText->text, "1 / 3");
    EXPECT_FLOAT_EQ(GameManager::time, 30);
    EXPECT_FALSE(GameConstants::Iswin);
    EXPECT_EQ(logCount("Time ad"), 0);
    // The removal comes 1.5 s after the catch: 95 frames make 1.484 s with the fish still there,
    // 97 make 1.516 s and it is gone.
    frame(95);  // 1.484 s
    EXPECT_TRUE(go);
    frame(2);
    EXPECT_FALSE(go);
    EXPECT_EQ(sceneName(), "");
}

TEST_F(FishCatchTest, TimeBonusByModeLevelAndTag) {
    struct Case {
        int mode, level;
        const char* tag;
        float added;
    };
    // The cases come in pairs that differ in one thing. At 3/8 and 4/19 a bonus tag earns the 40
    // seconds and another tag does not; with the tag kept, 4/19 earns and 4/11 does not, nor does
    // 1/12 where 1/7 does.
    const Case cases[] = {
        {1, 7, "Untagged", 40}, {1, 12, "Untagged", 0}, {2, 18, "Blue", 40},
        {5, 3, "Bonus", 0},     {3, 8, "Blue", 0},      {3, 8, "Bonus", 40},
        {4, 19, "Untagged", 0}, {4, 19, "Bonus", 40},   {4, 11, "Bonus", 0},
        {6, 1, "Untagged", 40},
    };
    for (const Case& c : cases) {
        // One fish out of five stays short of the target, so no win loads another scene between
        // cases.
        level(c.mode, c.level, 0, 5);
        GameManager::time = 10;
        tl::Log::main().clearCaptured();
        hooked(c.tag)->Catch();
        EXPECT_FLOAT_EQ(GameManager::time, 10 + c.added)
            << "mode " << c.mode << " level " << c.level << " " << c.tag;
        EXPECT_EQ(logCount("Time ad"), c.added > 0 ? 1 : 0);
        // 100 frames make 1.56 s, enough for the caught fish to be removed before the next one is
        // hooked.
        frame(100);
    }
}

TEST_F(FishCatchTest, CounterShowsTheCountAloneInModeSix) {
    // The total is 0 and must not appear: the text is the new count, 7, without a slash. The mode
    // 2 catch below shows the usual form through the same text object.
    level(6, 4, 6, 0);
    hooked()->Catch();
    EXPECT_EQ(countText->text, "7");
    level(2, 4, 1, 4);
    hooked()->Catch();
    EXPECT_EQ(countText->text, "2 / 4");
}

TEST_F(FishCatchTest, BonusFishLeavesTheCountButRewritesTheCounter) {
    // One short of the target, so a counted fish would give 2 / 2 and win. The bonus fish leaves 1
    // / 2, and the stale text proves that the counter was still written.
    level(5, 2, 1, 2);
    countText->text = "stale";
    hooked("Bonus")->Catch();
    EXPECT_EQ(GameConstants::EnemyCount, 1);
    EXPECT_EQ(countText->text, "1 / 2");
    EXPECT_FALSE(GameConstants::Iswin);
    frame();
    EXPECT_EQ(sceneName(), "");
}

TEST_F(FishCatchTest, BonusFishStillRunsTheWinTest) {
    // The count already equals the total before the catch. The win test runs after a bonus fish
    // too and compares the unchanged 4 with 4.
    level(3, 9, 4, 4);
    hooked("Bonus")->Catch();
    EXPECT_EQ(GameConstants::EnemyCount, 4);
    EXPECT_EQ(countText->text, "4 / 4");
    EXPECT_TRUE(GameConstants::Iswin);
    frame();
    EXPECT_EQ(sceneName(), "GameOverScene");
}

TEST_F(FishCatchTest, TheCatchThatMeetsTheTargetWins) {
    level(1, 2, 1, 2);
    // The count goes from 1 to 2 before the text and the win test use it, so this same catch meets
    // the target.
    hooked()->Catch();
    EXPECT_EQ(countText->text, "2 / 2");
    EXPECT_TRUE(GameConstants::Iswin);
    EXPECT_EQ(sceneName(), "");  // the load takes effect at the end of the frame
    frame();
    EXPECT_EQ(sceneName(), "GameOverScene");
}

TEST_F(FishCatchTest, FirstCatchEverHidesTheReelHintsOnce) {
    // Zero means that no catch has been made yet. Catch sets the flag to 1, and later catches then
    // leave the hints alone.
    engine.prefs.setInt(Keys::PullHock, 0);
    for (auto& a : manager->arrowImages) a->SetActive(true);
    level(4, 1, 0, 5);  // any mode
    hooked()->Catch();
    // Entries 1, 3, 5, 7 and 8 are switched off. The others must stay as they were, so clearing
    // the whole list would fail here.
    const bool shownAfter[9] = {true, false, true, false, true, false, true, false, false};
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(manager->arrowImages[i]->activeSelf(), shownAfter[i]) << "entry " << i;
    EXPECT_EQ(engine.prefs.getInt(Keys::PullHock), 1);
    frame(100);
    // Shown again so that a second round of hiding would be noticed. The stored flag is now 1, and
    // the images must stay on.
    for (auto& a : manager->arrowImages) a->SetActive(true);
    hooked()->Catch();
    for (size_t i = 0; i < 9; ++i) EXPECT_TRUE(manager->arrowImages[i]->activeSelf()) << i;
}

TEST_F(FishCatchTest, FirstCatchWithoutALevelManagerStillCounts) {
    engine.prefs.setInt(Keys::PullHock, 0);
    // Without a manager there are no images to hide, but the catch must still count and the flag
    // must still be set.
    GameManager::instance = nullptr;
    level(1, 1, 0, 2);
    hooked()->Catch();
    EXPECT_EQ(GameConstants::EnemyCount, 1);
    EXPECT_EQ(engine.prefs.getInt(Keys::PullHock), 1);
}

TEST_F(FishCatchTest, CaughtFishHangsFromTheCameraSpotAndStartsTheMusic) {
    tl::GameObject* view = engine.CreateObject("CatchView");
    // The new parent is moved and turned, so a fish that kept its local pose instead of its world
    // pose would jump away from where it was caught.
    view->transform().setPosition({10, 2, 3});
    view->transform().setEulerAngles({0, 90, 0});
    auto* music = engine.CreateObject("Music")->AddComponent<MusicScript>();
    music->playMusic = false;
    level(1, 1, 0, 3);
    FishScript* fish = hooked();
    fish->camParent = &view->transform();
    fish->music = music;
    fish->transform().setEulerAngles({0, 30, 0});
    // Place and facing are noted before Catch changes the parent, for comparison in world space
    // afterwards.
    const tl::Vec3 at = fish->transform().position();
    const tl::Quat facing = fish->transform().rotation();
    // Leftover values from an earlier catch. Catch must zero both, or the stages would start part
    // of the way through.
    fish->caughtTime = 7;
    fish->caughtStage = 2;
    fish->Catch();
    EXPECT_EQ(fish->transform().parent(), &view->transform());
    EXPECT_NEAR(tl::Distance(fish->transform().position(), at), 0, 1e-4f);
    EXPECT_NEAR(tl::Angle(fish->transform().rotation(), facing), 0, 0.1f);
    EXPECT_TRUE(music->playMusic);
    EXPECT_EQ(fish->caughtTime, 0);
    EXPECT_EQ(fish->caughtStage, 0);
}

// --- After the catch ---------------------------------------------------------------

class CaughtFishTest : public FishCatchTest {
protected:
    void SetUp() override {
        FishCatchTest::SetUp();
        tl::GameObject* view = engine.CreateObject("CatchView");
        tl::GameObject* spot = engine.CreateObject("HoverSpot", &view->transform());
        // The spot is a child of the same view that becomes the fish's parent, so their local
        // positions can be compared directly.
        spot->transform().setLocalPosition({0, -0.2f, 1});
        spot->transform().setLocalEulerAngles({0, 90, 0});
        hover = &spot->transform();
        tl::GameObject* words = engine.CreateObject("Wisdom");
        words->AddComponent<tl::TextMesh>();
        texty = words->AddComponent<TextDisplayer>();
        tl::GameObject* body = engine.CreateObject("Model");
        clip = body->AddComponent<tl::Animation>();
        // The clip is longer than the ten seconds after which stage 2 begins, so the wait for its
        // end can be seen. It plays once; a looping clip would have no end to wait for.
        clip->clips.push_back({"Take 001", 12, tl::WrapMode::Once, {}});

        fish = addFish("Fish", {0, -1, 0});
        fish->camParent = &view->transform();
        fish->fishHoverSpot = hover;
        fish->texty = texty;
        fish->animObj = clip;
        fish->wisdom = {"first", "second", "third"};
        // Caught without the removal Catch schedules, to watch every stage.
        fish->transform().SetParent(&view->transform(), true);
        fish->aistate = FishState::Caught;
    }

    FishScript* fish = nullptr;
    tl::Transform* hover = nullptr;
    TextDisplayer* texty = nullptr;
    tl::Animation* clip = nullptr;
};

TEST_F(CaughtFishTest, GlidesToTheHoverSpot) {
    const tl::Vec3 from = fish->transform().localPosition();
    frame();
    // Each frame covers 0.7 * kDt, about 1.1 percent, of the distance that remains, so the glide
    // slows down as it gets near.
    const tl::Vec3 want = from + (hover->localPosition() - from) * (0.7f * kDt);
    EXPECT_NEAR(tl::Distance(fish->transform().localPosition(), want), 0, 1e-5f);
    // After 768 such frames about 0.0002 of the starting distance is left, which is inside the
    // tolerance.
    frame(64 * 12);
    EXPECT_NEAR(tl::Distance(fish->transform().localPosition(), hover->localPosition()), 0, 1e-3f);
    EXPECT_NEAR(tl::Angle(fish->transform().localRotation(), hover->localRotation()), 0, 1.0f);
}

TEST_F(CaughtFishTest, StagesShowTheNextWisdomThenWaitForTheClip) {
    // 256 frames of 1/64 s add up to exactly 4 without rounding, and the limit is strict, so the
    // stage changes one frame later.
    frame(256);  // 4 s exactly: not yet more than 4
    EXPECT_EQ(fish->caughtStage, 0);
    EXPECT_EQ(texty->displayString, "");
    frame();
    EXPECT_EQ(fish->caughtStage, 1);
    EXPECT_EQ(texty->displayString, "first");
    EXPECT_FALSE(texty->fading);
    EXPECT_FALSE(texty->instant);
    // The index moves on when the line is shown, ready for the next catch; the later stages leave
    // it alone.
    EXPECT_EQ(fish->wisdomIndex, 1);
    // 257 + 384 = 641 frames, or 10.02 s, which takes the fish past the second limit.
    frame(64 * 6);  // just over 10 s
    EXPECT_EQ(fish->caughtStage, 2);
    EXPECT_EQ(fish->wisdomIndex, 1);
    frame(32);  // 10.5 s: the 12 s clip is still playing
    EXPECT_EQ(fish->caughtStage, 2);
    // 12.5 s is past the end of the clip, so the last stage can start. Time alone did not bring it
    // on at 10.5 s.
    frame(64 * 2);
    EXPECT_EQ(fish->caughtStage, 3);
    // The caught time grows by one step per frame through all the stages: 801 frames make 12.516
    // s, with no restart when a stage changes.
    EXPECT_FLOAT_EQ(fish->caughtTime, static_cast<float>(256 + 1 + 64 * 6 + 32 + 128) * kDt);
}

TEST_F(CaughtFishTest, WisdomLinesComeInTurnAndWrapAround) {
    // Index 2 is the last of three lines. It is shown first and then stepped, so the index returns
    // to 0 instead of running past the list.
    fish->wisdomIndex = 2;
    frame(64 * 4 + 1);
    EXPECT_EQ(texty->displayString, "third");
    EXPECT_EQ(fish->wisdomIndex, 0);
}

}  // namespace
