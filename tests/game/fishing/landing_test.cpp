// Landing a hooked fish: the step the line is 2 units or less, and only once.
#include <gtest/gtest.h>

#include "angler_fixture.h"
#include "game/fishing/fish_script.h"
#include "game/fishing/lure_script.h"

namespace {

// Hooks a fish by hand, setting both its Bitten state and the lure's bittenFish, then changes the
// line length and steps. A landing shows as EnemyCount going up by one and bittenFish becoming
// empty.
class Landing : public AnglerFixture {
protected:
    void SetUp() override {
        AnglerFixture::SetUp();
        GameConstants::TotalEnemy = 5;  // one catch does not end the level
        tl::GameObject* go = engine.CreateObject("Fish");
        fish = go->AddComponent<FishScript>();
        fish->lure = &lure();
        // Run before the fish is hooked, so these steps cannot land it.
        skipFirstSteps();
        fish->aistate = FishState::Bitten;
        fisher->lureScript->bittenFish = fish;
    }
    FishScript* fish = nullptr;
};

TEST_F(Landing, NotAtTwoPointOhOneLandedAtTwo) {
    fisher->reel.lineLength = 2.01f;
    step(20);
    EXPECT_EQ(GameConstants::EnemyCount, 0);
    EXPECT_TRUE(fisher->lureScript->bittenFish);
    fisher->reel.lineLength = 2;
    step();
    EXPECT_EQ(GameConstants::EnemyCount, 1);
    EXPECT_FALSE(fisher->lureScript->bittenFish);
    // The line is still short enough to land, so the count holds only because the fish was let go.
    step(20);
    EXPECT_EQ(GameConstants::EnemyCount, 1) << "landed once";
}

TEST_F(Landing, WindingInLandsTheFishOnTheWayDown) {
    fisher->reel.lineLength = 6;
    fisher->onPointerDownBackReelButton();
    step();
    fisher->onPointerUpBackReelButton();
    int steps = 0;
    // About 49 steps are needed, 4 units at 3.33 * 0.025 = 0.08325 each; the cap only stops an
    // endless loop.
    while (fisher->lureScript->bittenFish && steps < 200) {
        EXPECT_GT(fisher->reel.lineLength, 2);
        step();
        ++steps;
    }
    EXPECT_LE(fisher->reel.lineLength, 2);
    // One step winds in at most 0.08325, so the fish landed on the very step that crossed 2.
    EXPECT_GT(fisher->reel.lineLength, 2 - 0.084f);
    EXPECT_EQ(GameConstants::EnemyCount, 1);
}

}  // namespace
