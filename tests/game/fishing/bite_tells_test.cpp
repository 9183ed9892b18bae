// The tells of a fish taking the lure: each sound and pulse once per chase, bite and
// catch, never once a frame, and no pulse with rumble off.
#include "game/fishing/bite_tells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fish_fixture.h"
#include "platform/audio/audio.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/input/haptics.h"

namespace {

struct BiteTellsTest : FishFixture {
    int heard(const std::string& clip) {
        const auto& started = engine.service<tl::Audio>().nullBackend()->started();
        return static_cast<int>(std::count_if(started.begin(), started.end(),
                                              [&](const auto& s) { return s.clip == clip; }));
    }
    tl::Haptics& haptics() { return engine.service<tl::Haptics>(); }
    // A fish at home below the water and the lure 3 away: it chases at once and
    // reaches the lure in about half a second.
    FishScript* chasingFish() {
        FishScript* fish = addFish("Fish", {0, -1, 0});
        placeLure({3, -0.5f, 0});
        return fish;
    }
};

TEST_F(BiteTellsTest, ChaseBiteAndCatchEachTellOnce) {
    FishScript* fish = chasingFish();
    frame();
    ASSERT_EQ(FishStateName(fish->aistate), "chase");
    frame(10);
    ASSERT_EQ(FishStateName(fish->aistate), "chase") << "still on its way";
    EXPECT_EQ(heard("clip:chase"), 1);
    EXPECT_EQ(heard("clip:bite"), 0);
    ASSERT_EQ(haptics().pulses().size(), 1u);
    EXPECT_EQ(haptics().pulses()[0].ms, BiteTells::kChase.ms);

    frame(60);
    ASSERT_EQ(FishStateName(fish->aistate), "bitten");
    frame(60);  // hanging on the lure
    EXPECT_EQ(heard("clip:chase"), 1);
    EXPECT_EQ(heard("clip:bite"), 1);
    ASSERT_EQ(haptics().pulses().size(), 2u);
    const tl::Haptics::Pulse chase = haptics().pulses()[0], bite = haptics().pulses()[1];
    EXPECT_GT(bite.high, chase.high) << "the bite is felt harder than the chase";
    EXPECT_GT(bite.low, chase.low);
    EXPECT_GT(bite.ms, chase.ms);

    fish->Catch();
    frame(30);
    EXPECT_EQ(heard("clip:catch"), 1);
    ASSERT_EQ(haptics().pulses().size(), 3u);
    EXPECT_EQ(haptics().pulses()[2].ms, BiteTells::kCatch.ms);
}

TEST_F(BiteTellsTest, EveryNewChaseTellsAgain) {
    FishScript* fish = chasingFish();
    frame(80);
    ASSERT_EQ(FishStateName(fish->aistate), "bitten");
    // Let go with space: the fish swims home, then goes for the lure again.
    engine.input.setKey("space", true);
    frame();
    engine.input.setKey("space", false);
    ASSERT_EQ(FishStateName(fish->aistate), "return");
    placeLure({0, 50, 0});
    frame(120);
    ASSERT_EQ(FishStateName(fish->aistate), "idle");
    placeLure({3, -0.5f, 0});
    frame(80);
    EXPECT_EQ(FishStateName(fish->aistate), "bitten");
    EXPECT_EQ(heard("clip:chase"), 2);
    EXPECT_EQ(heard("clip:bite"), 2);
    EXPECT_EQ(haptics().pulses().size(), 4u);
}

// A second fish by the lure goes for it too. Once the first is hooked the other one,
// circling within reach of the lure, goes for it, turns back and is home again
// within each frame: only the chase it began while the lure was free is told.
TEST_F(BiteTellsTest, ChasesGivenUpForAHookedFishAreNotTold) {
    FishScript* first = chasingFish();
    FishScript* second = addFish("Fish", {0, -1, 4});
    frame();
    ASSERT_EQ(FishStateName(first->aistate), "chase");
    ASSERT_EQ(FishStateName(second->aistate), "chase");
    frame(80);
    FishScript* hooked = first->aistate == FishState::Bitten ? first : second;
    FishScript* other = hooked == first ? second : first;
    ASSERT_EQ(FishStateName(hooked->aistate), "bitten");
    frame(600);
    EXPECT_EQ(FishStateName(other->aistate), "idle");
    EXPECT_EQ(heard("clip:chase"), 2);
    EXPECT_EQ(heard("clip:bite"), 1);
    EXPECT_EQ(haptics().pulses().size(), 3u);
    // Let go, the lure is free: the next chase is news again.
    engine.input.setKey("space", true);
    frame();
    engine.input.setKey("space", false);
    frame(2);
    EXPECT_EQ(heard("clip:chase"), 3);
}

TEST_F(BiteTellsTest, WithRumbleOffTheTellsAreOnlyHeard) {
    haptics().setEnabled(false);
    FishScript* fish = chasingFish();
    frame(80);
    ASSERT_EQ(FishStateName(fish->aistate), "bitten");
    fish->Catch();
    frame();
    EXPECT_EQ(heard("clip:chase"), 1);
    EXPECT_EQ(heard("clip:bite"), 1);
    EXPECT_EQ(heard("clip:catch"), 1);
    EXPECT_TRUE(haptics().pulses().empty());
}

TEST_F(BiteTellsTest, WithTheSoundOffTheTellsAreOnlyFelt) {
    engine.service<tl::Audio>().setPaused(true);  // the menu's sound switch
    FishScript* fish = chasingFish();
    frame(80);
    ASSERT_EQ(FishStateName(fish->aistate), "bitten");
    engine.service<tl::Audio>().setPaused(false);
    frame();
    EXPECT_EQ(heard("clip:chase") + heard("clip:bite"), 0) << "not kept to play later";
    EXPECT_EQ(haptics().pulses().size(), 2u);
}

}  // namespace
