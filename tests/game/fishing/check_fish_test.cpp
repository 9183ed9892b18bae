// The colour rule as a table of modes, levels and tags, its 4-second fail and the
// exits; one case goes through a real trigger volume.
#include "game/fishing/check_fish.h"

#include <gtest/gtest.h>

#include "fish_fixture.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

// Compared character for character, so the leading space and the missing space after the first
// full stop are part of the expected text.
constexpr const char* kWrong = " You Catch Wrong Fish.Try Again.";
constexpr const char* kBonus = "You have Earned 35 Seconds";
// Frames in a second at the engine's step of 1/64 s. Tests turn seconds into frames with it: the
// four-second wait is 4 * 64 = 256 frames.
constexpr int kPerSecond = 64;

// Holds one message object, with its text and animator, that the zones made by a test share. Entry
// and Exit are called directly on a zone, with toucher standing for the collider that came in.
class CheckFishTest : public FishFixture {
protected:
    // The base set-up runs first because the objects below are made in its engine. The message
    // starts at scale zero, with its animator off and a known text, so a change made by an entry
    // shows up in one of the three.
    void SetUp() override {
        FishFixture::SetUp();
        tl::GameObject* message = engine.CreateObject("Runtimetext");
        message->transform().setLocalScale(tl::Vec3(0));
        text = message->AddComponent<tl::Text>();
        text->text = "before";
        animator = message->AddComponent<tl::Animator>();
        animator->setEnabled(false);
        toucher = engine.CreateObject("Lure touch")->AddComponent<tl::SphereCollider>();
    }

    // The fish gets no collider, so nothing but the test's own calls to Entry and Exit reaches it.
    // Repeated calls add further fish that write to the same text.
    CheckFish* zone(const std::string& tag) {
        tl::GameObject* go = engine.CreateObject("Fish " + tag);
        go->tag = tag;
        auto* check = go->AddComponent<CheckFish>();
        check->Runtimetext = text;
        return check;
    }

    // The count starts at 3 rather than 0 so that a reset to 0 by a wrong fish can be told from a
    // count left alone.
    void level(int mode, int level) {
        GameConstants::currentModeNumber = mode;
        GameConstants::currentLevelNumber = level;
        GameConstants::EnemyCount = 3;
    }

    tl::Vec3 scale() const { return text->transform().localScale(); }

    tl::Text* text = nullptr;
    tl::Animator* animator = nullptr;
    tl::SphereCollider* toucher = nullptr;
};

struct Level {
    int mode, level;
};

TEST_F(CheckFishTest, EntriesOutsideColourLevelsDoNothing) {
    // Mode 2 is probed just outside its colour range: levels 5 and 11 do nothing here, while 6 and
    // 10 fail in the next test. Modes 1 and 6 are left out at the levels tried.
    const Level levels[] = {{1, 1}, {1, 8}, {6, 7}, {2, 1}, {2, 5}, {2, 11}, {2, 16}, {2, 20}};
    for (const Level& l : levels) {
        for (const char* tag : {"other", "Bonus", "Blue"}) {
            level(l.mode, l.level);
            zone(tag)->Entry(toucher);
            EXPECT_EQ(text->text, "before") << l.mode << "/" << l.level << " " << tag;
            EXPECT_FALSE(animator->enabled());
            EXPECT_EQ(scale(), tl::Vec3(0));
            EXPECT_EQ(GameConstants::EnemyCount, 3);
        }
    }
    // Five seconds is past the four-second wait, so a fail started by any of the entries above
    // would have landed by now.
    frame(5 * kPerSecond);
    EXPECT_FALSE(GameConstants::Isfail);
    EXPECT_EQ(sceneName(), "");
}

TEST_F(CheckFishTest, AWrongFishInAColourLevelFailsItFourSecondsLater) {
    const Level levels[] = {{2, 6}, {2, 7}, {2, 10}, {3, 1}, {3, 20}, {4, 12}, {5, 3}};
    for (const Level& l : levels) {
        // A fail loads a scene and sets the time scale to 0, which would freeze the wait of the
        // next case, so each case gets an engine of its own.
        tl::Engine fresh(Config());
        tl::GameObject* message = fresh.CreateObject("Runtimetext");
        auto* t = message->AddComponent<tl::Text>();
        auto* a = message->AddComponent<tl::Animator>();
        a->setEnabled(false);
        auto* touch = fresh.CreateObject("touch")->AddComponent<tl::SphereCollider>();
        tl::GameObject* go = fresh.CreateObject("Wrong");
        go->tag = "other";
        auto* check = go->AddComponent<CheckFish>();
        check->Runtimetext = t;
        // The fail removes the fish, after which the plain pointer would dangle. The Ref turns
        // false instead and can be tested.
        tl::Ref<tl::GameObject> alive(go);
        // The game constants are static and outlive the engine, so Isfail from the previous case
        // has to be cleared. This comes before level(), which then sets the values the case needs.
        GameConstants::ResetForTests();
        level(l.mode, l.level);

        // The message, the animator and the reset of the count happen inside the call, before a
        // frame has run. The fail itself, the scene load and the removal wait.
        check->Entry(touch);
        const std::string where = std::to_string(l.mode) + "/" + std::to_string(l.level);
        EXPECT_EQ(t->text, kWrong) << where;
        EXPECT_TRUE(a->enabled()) << where;
        EXPECT_EQ(GameConstants::EnemyCount, 0) << where;
        // 255 frames make 3.98 s, still short of the wait. The two frames after that make 257, or
        // 4.02 s, and the fail is in.
        fresh.frames(4 * kPerSecond - 1);
        EXPECT_FALSE(GameConstants::Isfail) << where;
        EXPECT_EQ(t->text, kWrong) << where;
        fresh.frames(2);
        EXPECT_TRUE(GameConstants::Isfail) << where;
        EXPECT_EQ(fresh.scenes.activeScene()->name(), "GameOverScene") << where;
        EXPECT_EQ(fresh.time.timeScale, 0) << where;
        EXPECT_FALSE(a->enabled()) << where;
        EXPECT_EQ(t->text, "") << where;
        EXPECT_FALSE(alive) << where;
    }
}

// The wait counts game time. Two seconds run, then ten seconds at time scale 0 and ten under an
// advert pause add nothing; 126 more frames bring the total to 254, or 3.97 s, and the last three
// carry it past 4 s.
TEST_F(CheckFishTest, TheFailWaitsWhileTheGameIsPaused) {
    level(4, 3);
    zone("other")->Entry(toucher);
    frame(2 * kPerSecond);
    engine.time.timeScale = 0;
    frame(10 * kPerSecond);
    EXPECT_FALSE(GameConstants::Isfail);
    engine.time.timeScale = 1;
    engine.setPaused(tl::Engine::PauseAdvert, true);
    frame(10 * kPerSecond);
    engine.setPaused(tl::Engine::PauseAdvert, false);
    frame(2 * kPerSecond - 2);
    EXPECT_FALSE(GameConstants::Isfail);
    frame(3);
    EXPECT_TRUE(GameConstants::Isfail);
}

// The wait belongs to the fish object: destroying it drops the fail, and so does switching it off.
// Switching it on again does not resume the wait, even with six more seconds to run.
TEST_F(CheckFishTest, NoFailWhenTheFishGoesFirst) {
    level(5, 9);
    CheckFish* destroyed = zone("other");
    destroyed->Entry(toucher);
    frame(2 * kPerSecond);
    engine.Destroy(&destroyed->gameObject());
    frame(5 * kPerSecond);
    EXPECT_FALSE(GameConstants::Isfail);

    CheckFish* hidden = zone("other");
    hidden->Entry(toucher);
    frame(kPerSecond);
    hidden->gameObject().SetActive(false);
    frame(kPerSecond);
    hidden->gameObject().SetActive(true);
    frame(6 * kPerSecond);
    EXPECT_FALSE(GameConstants::Isfail);
    EXPECT_EQ(sceneName(), "");
    EXPECT_EQ(GameConstants::EnemyCount, 0) << "the count stays reset";
}

TEST_F(CheckFishTest, EachWrongEntryRunsItsOwnWaitAndTheFirstEndsTheLevel) {
    level(3, 4);
    CheckFish* check = zone("other");
    check->Entry(toucher);
    frame(kPerSecond);
    check->Entry(toucher);
    // These 193 frames make 257 since the first entry but only 193 since the second. The fail can
    // therefore only come from the first wait; a second entry that restarted it would leave Isfail
    // false here.
    frame(3 * kPerSecond + 1);
    EXPECT_TRUE(GameConstants::Isfail);
}

TEST_F(CheckFishTest, AMissingColliderDoesNothing) {
    level(3, 4);
    // Mode 3 level 4 fails on this tag when a collider is given, as the test above shows, so the
    // null argument alone stops the entry.
    zone("other")->Entry(nullptr);
    EXPECT_EQ(text->text, "before");
    EXPECT_EQ(GameConstants::EnemyCount, 3);
    frame(5 * kPerSecond);
    EXPECT_FALSE(GameConstants::Isfail);
}

TEST_F(CheckFishTest, ABonusFishShowsTheBonusMessageOnly) {
    level(4, 15);
    // A known time, so that seconds added by the entry would show. The time bonus is given by
    // FishScript::Catch, not here.
    GameManager::time = 20;
    zone("Bonus")->Entry(toucher);
    EXPECT_EQ(text->text, kBonus);
    // The bonus message is made visible by setting its scale to one, with the animator left off; a
    // wrong fish switches the animator on instead.
    EXPECT_EQ(scale(), tl::Vec3(1));
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(GameManager::time, 20);
    EXPECT_EQ(GameConstants::EnemyCount, 3);
    frame(5 * kPerSecond);
    EXPECT_FALSE(GameConstants::Isfail);
}

TEST_F(CheckFishTest, ARightFishEntryDoesNothing) {
    level(2, 8);
    // The entry leaves the count at 3: a right fish is counted when it is caught, in
    // FishScript::Catch.
    zone("Blue")->Entry(toucher);
    EXPECT_EQ(text->text, "before");
    EXPECT_EQ(GameConstants::EnemyCount, 3);
}

TEST_F(CheckFishTest, ARightFishExitLogsInEveryMode) {
    for (int mode = 1; mode <= 6; ++mode) {
        // Clearing the captured log for each mode makes the expected count 1 rather than a running
        // total.
        tl::Log::main().clearCaptured();
        level(mode, 1);
        zone("Blue")->Exit();
        EXPECT_EQ(logCount("Disconnect With Blue"), 1) << "mode " << mode;
        EXPECT_TRUE(text->enabled());
        EXPECT_EQ(text->text, "before");
    }
}

TEST_F(CheckFishTest, ExitsInSnowHideTheMessage) {
    struct Case {
        const char* tag;
        bool cleared;  // the bonus exit also empties and shrinks it
    };
    // The three tags share one text, so the loop puts it back to a shown state before each exit.
    // Hiding means disabling the text; outside the bonus case its words, scale and animator stay
    // as they were.
    for (const Case c : {Case{"Bonus", true}, Case{"other", false}, Case{"Untagged", false}}) {
        level(4, 14);
        text->setEnabled(true);
        text->text = "shown";
        text->transform().setLocalScale(tl::Vec3(1));
        animator->setEnabled(true);
        zone(c.tag)->Exit();
        EXPECT_FALSE(text->enabled()) << c.tag;
        EXPECT_EQ(text->text, c.cleared ? "" : "shown") << c.tag;
        EXPECT_EQ(scale(), tl::Vec3(c.cleared ? 0.0f : 1.0f)) << c.tag;
        EXPECT_EQ(animator->enabled(), !c.cleared) << c.tag;
    }
}

TEST_F(CheckFishTest, ExitsElsewhereChangeNothing) {
    // The same tags as in the test above, in the modes other than 4, where an exit must leave the
    // message on screen.
    for (int mode : {1, 2, 3, 5, 6}) {
        for (const char* tag : {"Bonus", "other", "Untagged"}) {
            level(mode, 7);
            text->text = "shown";
            animator->setEnabled(true);
            text->transform().setLocalScale(tl::Vec3(1));
            zone(tag)->Exit();
            EXPECT_TRUE(text->enabled()) << mode << " " << tag;
            EXPECT_EQ(text->text, "shown");
            EXPECT_TRUE(animator->enabled());
            EXPECT_EQ(scale(), tl::Vec3(1));
        }
    }
}

// Mode 4 is used because its bonus exit hides the message, which makes both the entry and the exit
// visible in the text.
TEST_F(CheckFishTest, TheLureTouchingAFishTriggerRunsBothSteps) {
    level(4, 12);
    CheckFish* check = zone("Bonus");
    auto* volume = check->gameObject().AddComponent<tl::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 0.3f;
    tl::GameObject* lureBody = engine.CreateObject("Swimming lure");
    lureBody->transform().setPosition({0, 0, 5});
    auto* ball = lureBody->AddComponent<tl::SphereCollider>();
    ball->isTrigger = true;
    ball->radius = 0.1f;
    // The radii 0.3 and 0.1 touch at a distance of 0.4. The lure starts 5 away, moves to 0.2 to
    // enter, then goes back to 5 to leave, with three frames after each move for physics to
    // notice.
    lureBody->AddComponent<tl::Rigidbody>()->isKinematic = true;
    frame(3);
    EXPECT_EQ(text->text, "before");
    lureBody->transform().setPosition({0, 0, 0.2f});
    frame(3);
    EXPECT_EQ(text->text, kBonus);
    lureBody->transform().setPosition({0, 0, 5});
    frame(3);
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(text->enabled());
}

}  // namespace
