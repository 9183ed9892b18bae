// The autoplay angler on the real gameplay scene: it starts the first level from
// its start panel and wins it with the player's buttons alone; and a whole run
// goes from the menu through the level to the results screen.
#include "game/autoplay/angler_bot.h"

#include <gtest/gtest.h>

#include "game/autoplay/autoplay_session.h"
#include "game/fishing/fisher_script.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace {

class AnglerBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::ResetForTests();
        GameManager::time = 0;
        tl::Log::main().setStderr(false);
        engine.scenes.loadBuildOrder();
    }
    void TearDown() override {
        tl::Log::main().setStderr(true);
        GameConstants::ResetForTests();
    }
    std::string scene() const {
        tl::Scene* s = engine.scenes.activeScene();
        return s ? s->name() : "";
    }

    tl::Engine engine;
};

TEST_F(AnglerBotTest, WinsTheFirstLevelOfTheLake) {
    engine.prefs.setInt(Keys::Mode, 1);
    engine.prefs.setInt(Keys::Level, 1);
    engine.scenes.loadNow("GamePlay");
    engine.frames(1);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->StartPanal->activeInHierarchy());
    ASSERT_FALSE(gm->isUpdate);

    AnglerBot bot(engine);
    bool started = false;
    int frames = 0;
    const int limit = 60 * 60;  // the level's clock
    for (; frames < limit && scene() == "GamePlay" && !GameConstants::Iswin; ++frames) {
        bot.step();
        engine.frame(engine.config().frameDt);
        if (GameManager::instance) started |= GameManager::instance->isUpdate;
    }
    EXPECT_TRUE(started) << "the start panel's button was never pressed";
    EXPECT_TRUE(GameConstants::Iswin) << "phase " << bot.phaseName() << " after " << frames;
    EXPECT_EQ(GameConstants::EnemyCount, 1);
    EXPECT_FALSE(bot.timedOut());
    EXPECT_GE(bot.casts(), 1);
    bot.finish(GameConstants::Iswin);
    EXPECT_EQ(bot.fishLanded(), 1);
    // Every button let go for the results screen.
    engine.frames(2);
    EXPECT_EQ(scene(), "GameOverScene");
}

TEST_F(AnglerBotTest, ARunGoesFromTheMenuThroughTheLevelToTheResults) {
    engine.scenes.loadNow("Menu");
    AutoplaySession session(engine, [this] {
        engine.frame(engine.config().frameDt);
        return engine.config().frameDt;
    });
    RunRecord r = session.play(1, 2);
    EXPECT_EQ(r.outcome, "win") << r.line();
    EXPECT_EQ(r.mode, 1);
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.landed, 2);
    EXPECT_EQ(r.counted, 2);
    EXPECT_EQ(r.target, 2);
    EXPECT_GT(r.frames, 0);
    EXPECT_GT(r.gameSeconds, 0.0);
    EXPECT_LT(r.gameSeconds, 60.0);
    EXPECT_EQ(engine.prefs.getInt(Keys::Level), 2);  // chosen through the menu
    EXPECT_EQ(scene(), "GameOverScene");
    EXPECT_NE(r.line().find("mode 1 level 2: win, 2 fish (2 / 2)"), std::string::npos) << r.line();
}

}  // namespace
