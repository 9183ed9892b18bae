// The swimming states at their thresholds, the release, and the surface effects.
#include <gtest/gtest.h>

#include <cmath>

#include "fish_fixture.h"
#include "game/effects/ripple_script.h"
#include "game/effects/splash_sound_script.h"
#include "platform/core/registry.h"

namespace {

// A chasing fish moves this far in a frame before its distance to the lure is tested, so the
// threshold cases add it to the lure's starting distance.
constexpr float kChaseStep = 6 * FishFixture::kDt;   // 0.09375
// The same for a returning fish, whose distance from home is tested after the step.
constexpr float kReturnStep = 8 * FishFixture::kDt;  // 0.125

// Compares axis by axis, so a failure tells which coordinate is off.
void ExpectNear(tl::Vec3 got, tl::Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

using FishBehaviourTest = FishFixture;

// The angle is twice the sum of engine time and the fish's own offset, so a lap takes pi seconds
// and fish with different offsets are out of step. Height stays at the home's -1. The position is
// computed from the time, not from where the fish was.
TEST_F(FishBehaviourTest, IdleFishCirclesItsHomeAtRadiusOne) {
    FishScript* fish = addFish("Fish", {3, -1, 4});
    for (int i = 0; i < 20; ++i) {
        frame();
        const float a = 2 * static_cast<float>(engine.time.time + fish->timeOffset);
        ExpectNear(fish->transform().position(), tl::Vec3(3 + std::sin(a), -1, 4 + std::cos(a)));
    }
    EXPECT_EQ(FishStateName(fish->aistate), "idle");
    EXPECT_GE(fish->timeOffset, 0.0f);
    EXPECT_LE(fish->timeOffset, 10.0f);
}

// Scripts and the driver read and set the state by its name; only the five names fit.
TEST_F(FishBehaviourTest, TheStateIsReflectedByItsName) {
    FishScript* fish = addFish("Fish", {0, -1, 0});
    const tl::ClassInfo* cls = tl::Registry::instance().find("FishScript");
    ASSERT_NE(cls, nullptr);
    const tl::FieldInfo* field = cls->field("aistate");
    ASSERT_NE(field, nullptr);
    void* self = cls->self(fish);
    // toString wraps a string value in quotes, while the value read through std::get further down
    // is the bare name.
    EXPECT_EQ(field->get(self).toString(), "\"idle\"");
    // "idle" comes last so that the rejected values below have a known state to leave in place.
    for (const char* name : {"chase", "return", "bitten", "caught", "idle"}) {
        EXPECT_TRUE(field->set(self, tl::Prop{std::string(name)})) << name;
        EXPECT_EQ(FishStateName(fish->aistate), name);
        EXPECT_EQ(std::get<std::string>(field->get(self).v), name);
    }
    // A wrong capital, an empty name, a number and a bool are refused: set returns false and the
    // state does not change.
    for (const tl::Prop& bad : {tl::Prop{std::string("Chase")}, tl::Prop{std::string("")},
                                tl::Prop{int64_t{1}}, tl::Prop{true}}) {
        EXPECT_FALSE(field->set(self, bad)) << bad.toString();
        EXPECT_EQ(fish->aistate, FishState::Idle);
    }
}

TEST_F(FishBehaviourTest, SetUpTakesHomeAndLureRecord) {
    FishScript* fish = addFish("Fish", {0, -1, 0});
    EXPECT_EQ(fish->lureScript.get(), lure);
    tl::GameObject* go = engine.CreateObject("Late");
    // The position and the lure are given before the frame runs, so that home is taken from this
    // place and not from the origin.
    go->transform().setPosition({7, -2, 1});
    auto* late = go->AddComponent<FishScript>();
    late->lure = &lureObject->transform();
    frame();
    ExpectNear(late->startPoint, {7, -2, 1});
}

TEST_F(FishBehaviourTest, AFishWithoutAnAwakeLureTakesTheOneThatIsAwake) {
    // One angler per rod, only the chosen one awake: its lure is the one to chase.
    tl::GameObject* asleep = engine.CreateObject("Other rod's lure");
    asleep->AddComponent<LureScript>();
    asleep->SetActive(false);
    // The fish is tried with no lure at all and with one that points at the sleeping rod. Both
    // must end up on the awake lure, with lureScript taken from that same object.
    for (bool pointed : {false, true}) {
        tl::GameObject* go = engine.CreateObject("Fish");
        auto* fish = go->AddComponent<FishScript>();
        if (pointed) fish->lure = &asleep->transform();
        frame();
        EXPECT_EQ(fish->lure.get(), &lureObject->transform()) << pointed;
        EXPECT_EQ(fish->lureScript.get(), lure) << pointed;
    }
}

TEST_F(FishBehaviourTest, IdleChasesALureNearerThanSixAndBelowHeightOne) {
    struct Case {
        tl::Vec3 home;
        tl::Vec3 lureOffset;  // from home; straight above, so every circle point is as far
        const char* state;
    };
    // Straight above home by h, the lure is sqrt(1 + h^2) from anywhere on the circle.
    const float in = std::sqrt(5.99f * 5.99f - 1), out = std::sqrt(6.01f * 6.01f - 1);
    // A home at -6 puts the lure near -0.09 or -0.07, well below height 1, so distance alone
    // decides the first two cases. A home at 0 keeps the lure within about 1.42 of the fish, so
    // height alone decides the rest, and exactly 1.0 is already too high.
    const Case cases[] = {
        {{0, -6, 0}, {0, in, 0}, "chase"},   {{0, -6, 0}, {0, out, 0}, "idle"},
        {{0, 0, 0}, {0, 0.99f, 0}, "chase"}, {{0, 0, 0}, {0, 1.0f, 0}, "idle"},
        {{0, 0, 0}, {0, 1.01f, 0}, "idle"},
    };
    for (const Case& c : cases) {
        FishScript* fish = addFish("Fish", c.home);
        placeLure(c.home + c.lureOffset);
        frame();
        EXPECT_EQ(FishStateName(fish->aistate), c.state)
            << "lure at " << c.lureOffset.y << " above home";
        engine.Destroy(&fish->gameObject());
        // The lure is lifted out of reach before the next fish is added, or that fish could begin
        // a chase in its set-up frame, before the case is in place.
        placeLure({0, 50, 0});
        frame();
    }
}

TEST_F(FishBehaviourTest, ChaseSwimsAtSixUnitsASecondFacingTheLure) {
    FishScript* fish = addFish("Fish", {0, -1, 0});
    put(*fish, "chase", {0, -1, 0});
    placeLure({3, -1, 0});
    frame();
    EXPECT_EQ(FishStateName(fish->aistate), "chase");
    // One frame at 6 units a second is 0.09375, straight along x towards the lure, and the fish
    // faces the way it swims.
    ExpectNear(fish->transform().position(), {kChaseStep, -1, 0});
    ExpectNear(fish->transform().forward(), {1, 0, 0});
}

TEST_F(FishBehaviourTest, ChaseGivesUpBitesOrGoesOnAtItsThresholds) {
    struct Case {
        const char* what;
        tl::Vec3 lureAt;  // the fish starts at (0, -1, 0)
        bool otherHooked;
        const char* state;
    };
    // Distances are those left after the step: 8 + 0.09375 + 0.01 leaves 8.01 and the fish gives
    // up, while 0.39 + 0.09375 leaves 0.39 and it bites. The height limit is strict, so a lure at
    // exactly 1 is still chased, unlike in idle, where 1 is too high to start.
    const Case cases[] = {
        {"further than 8", {0, -1, 8 + kChaseStep + 0.01f}, false, "return"},
        {"just within 8", {0, -1, 8 + kChaseStep - 0.01f}, false, "chase"},
        {"lure above 1", {0, 1.01f, 2}, false, "return"},
        {"lure at 1", {0, 1.0f, 2}, false, "chase"},
        {"another fish hooked", {0, -1, 2}, true, "return"},
        {"under 0.4", {0, -1, kChaseStep + 0.39f}, false, "bitten"},
        {"just over 0.4", {0, -1, kChaseStep + 0.41f}, false, "chase"},
    };
    // Placed far off so that it stays out of the chase; it serves to fill the lure's bittenFish.
    FishScript* other = addFish("Other", {90, -1, 90});
    for (const Case& c : cases) {
        FishScript* fish = addFish("Fish", {0, -1, 0});
        put(*fish, "chase", {0, -1, 0});
        lure->bittenFish = c.otherHooked ? other : nullptr;
        placeLure(c.lureAt);
        frame();
        EXPECT_EQ(FishStateName(fish->aistate), c.state) << c.what;
        // A bite must also enter the fish in the lure's record, since other fish read that to know
        // the lure is taken. The remaining results must leave the record empty.
        if (std::string(c.state) == "bitten") {
            EXPECT_EQ(lure->bittenFish.get(), fish) << c.what;
        } else if (!c.otherHooked) {
            EXPECT_FALSE(lure->bittenFish) << c.what;
        }
        engine.Destroy(&fish->gameObject());
        // The lure outlives the case, so its record is cleared along with the fish; a leftover
        // entry would turn the next fish back.
        lure->bittenFish = nullptr;
        placeLure({0, 50, 0});
        frame();
    }
}

TEST_F(FishBehaviourTest, ReturnSwimsHomeAtEightAndTurnsIdleWithinOne) {
    const tl::Vec3 home(0, -1, 0);
    struct Case {
        float startDistance;
        const char* state;
    };
    // Again measured after the step: starting at 1.135 leaves 1.01 and the fish keeps returning,
    // starting at 1.115 leaves 0.99 and it turns idle.
    const Case cases[] = {{1 + kReturnStep + 0.01f, "return"}, {1 + kReturnStep - 0.01f, "idle"}};
    for (const Case& c : cases) {
        FishScript* fish = addFish("Fish", home);
        put(*fish, "return", home + tl::Vec3(0, 0, c.startDistance), home);
        frame();
        EXPECT_EQ(FishStateName(fish->aistate), c.state);
        // The frame that turns the fish idle still makes the full swimming step, so the expected
        // position is the same formula in both cases.
        ExpectNear(fish->transform().position(),
                   home + tl::Vec3(0, 0, c.startDistance - kReturnStep));
        ExpectNear(fish->transform().forward(), {0, 0, -1});
        engine.Destroy(&fish->gameObject());
        frame();
    }
}

TEST_F(FishBehaviourTest, ReturningFishJumpsOntoItsCircleWhenIdleAgain) {
    const tl::Vec3 home(0, -1, 0);
    FishScript* fish = addFish("Fish", home);
    // 1.05 less the step of 0.125 leaves 0.925, inside the limit. The next idle frame sets the
    // position from the circle formula, so the distance becomes 1 at once, without a glide.
    put(*fish, "return", home + tl::Vec3(0, 0, 1.05f), home);
    frame();
    ASSERT_EQ(FishStateName(fish->aistate), "idle");
    frame();
    EXPECT_NEAR(tl::Distance(fish->transform().position(), home), 1.0f, 1e-4f);
}

TEST_F(FishBehaviourTest, BittenFishHangsOnTheLureAtAnyHeight) {
    FishScript* fish = addFish("Fish", {0, -1, 0});
    put(*fish, "bitten", {0, -1, 0});
    lure->bittenFish = fish;
    // Heights of 5 and 20 would end a chase, but a bitten fish has no height or distance limit and
    // is simply put where the lure is.
    for (tl::Vec3 at : {tl::Vec3(1, -1, 2), tl::Vec3(3, 5, 2), tl::Vec3(0, 20, 40)}) {
        placeLure(at);
        frame();
        EXPECT_EQ(FishStateName(fish->aistate), "bitten");
        ExpectNear(fish->transform().position(), at);
    }
    EXPECT_EQ(lure->bittenFish.get(), fish);
}

TEST_F(FishBehaviourTest, SpaceReleasesABittenFishWhichSwimsHomeFromTheLure) {
    // Home is 20 away so that the fish cannot arrive, and turn idle, within the frames tested.
    const tl::Vec3 home(0, -1, 20);
    FishScript* fish = addFish("Fish", home);
    put(*fish, "bitten", {0, -1, 0}, home);
    lure->bittenFish = fish;
    placeLure({0, -1, 1});
    engine.input.setKey("mouse 1", true);
    frame(3);  // no other key lets go
    EXPECT_EQ(FishStateName(fish->aistate), "bitten");
    engine.input.setKey("space", true);
    frame();
    EXPECT_EQ(FishStateName(fish->aistate), "return");
    EXPECT_FALSE(lure->bittenFish);
    // In the frame of the release the fish is still placed at the lure. The swim home starts one
    // frame later, from that spot, with a step of 0.125.
    ExpectNear(fish->transform().position(), {0, -1, 1});
    frame();
    ExpectNear(fish->transform().position(), {0, -1, 1 + kReturnStep});
}

TEST_F(FishBehaviourTest, HoldingSpaceDoesNotReleaseAFishThatBitesLater) {
    // The key goes down before the fish is added, so the press is already over when the bite
    // comes. Release depends on the moment of pressing, not on the key being held.
    engine.input.setKey("space", true);
    FishScript* fish = addFish("Fish", {0, -1, 0});
    put(*fish, "bitten", {0, -1, 0});
    lure->bittenFish = fish;
    placeLure({0, -1, 0.5f});
    frame(3);
    EXPECT_EQ(FishStateName(fish->aistate), "bitten");
}

// Both fish are within 0.4 of the lure, so either could bite. The first takes the lure's
// bittenFish, and the second finds it taken and turns back although it is just as close.
TEST_F(FishBehaviourTest, TwoFishOnOneLureOnlyTheFirstBites) {
    placeLure({0, -1, 0});
    FishScript* first = addFish("First", {0, -1, 0.3f});
    FishScript* second = addFish("Second", {0, -1, -0.3f});
    put(*first, "chase", {0, -1, 0.3f});
    put(*second, "chase", {0, -1, -0.3f});
    frame();
    EXPECT_EQ(FishStateName(first->aistate), "bitten");
    EXPECT_EQ(lure->bittenFish.get(), first);
    frame();
    EXPECT_EQ(FishStateName(second->aistate), "return");
    EXPECT_EQ(lure->bittenFish.get(), first);
}

TEST_F(FishBehaviourTest, AChasingFishTurnsBackOnceAnotherHasBitten) {
    placeLure({0, -1, 0});
    FishScript* near = addFish("Near", {0, -1, 0.2f});
    FishScript* far = addFish("Far", {0, -1, -4});
    // Four units is well inside the limit of 8, so distance cannot send this fish home; the bite
    // of the other one does. Two frames let it see that bite whichever fish updates first.
    put(*far, "chase", {0, -1, -4});
    put(*near, "chase", {0, -1, 0.2f});
    frame(2);
    EXPECT_EQ(FishStateName(near->aistate), "bitten");
    EXPECT_EQ(FishStateName(far->aistate), "return");
}

// --- Surface effects ---------------------------------------------------------------

rippleScript* Ring(tl::GameObject* go) {
    return go->GetComponent<rippleScript>();
}

TEST_F(FishBehaviourTest, ASwimmingFishLeavesSmallSlowRipplesEveryThirdToTwoThirdsSecond) {
    FishScript* fish = addFish("Fish", {2, -1, 2});
    ASSERT_EQ(ripples().size(), 1u);  // the set-up frame
    rippleScript* ring = Ring(ripples()[0]);
    EXPECT_TRUE(ring->slow);
    EXPECT_TRUE(ring->small);
    // Ripples lie just over the water surface at 0, whatever the depth of the fish.
    EXPECT_FLOAT_EQ(ring->transform().position().y, 0.01f);
    EXPECT_TRUE(splashes().empty());
    for (int i = 0; i < 200; ++i) {
        const size_t before = ripples().size();
        // Read before the frame, because the frame that drops a ripple also moves rippleTime on to
        // the next one.
        const float due = fish->rippleTime;
        frame();
        const double t = engine.time.time;
        if (t > due) {
            ASSERT_EQ(ripples().size(), before + 1) << "at " << t;
            // The next ripple is set 0.3 to 0.6 s after the current time. The small margin allows
            // for a float being compared with a double.
            EXPECT_GE(fish->rippleTime, t + 0.3 - 1e-4);
            EXPECT_LE(fish->rippleTime, t + 0.6 + 1e-4);
            const tl::Vec3 p = fish->transform().position();
            const tl::Vec3 r = ripples().back()->transform().position();
            EXPECT_FLOAT_EQ(r.x, p.x);
            EXPECT_FLOAT_EQ(r.z, p.z);
        } else {
            // Between ripples the number of live ones may fall as old ones go, but it must not
            // rise.
            EXPECT_LE(ripples().size(), before) << "at " << t;
        }
    }
}

TEST_F(FishBehaviourTest, LeavingTheWaterRipplesAtTheFishAndSplashesAtTheLure) {
    FishScript* fish = addFish("Fish", {5, -1, 5});
    // Puts the regular swimming ripple far in the future, so the ripples counted below come from
    // the surface crossing alone.
    fish->rippleTime = 1e6f;
    const size_t before = ripples().size();
    placeLure({-3, -0.5f, 2});
    fish->aistate = FishState::Caught;  // a landed fish leaves the water wherever it hangs
    frame();
    // The fish has not been lifted above 0; being caught is enough to count as out of the water.
    // The flag remembers the side it was on, so the effects run on the change and not in each
    // frame.
    EXPECT_FALSE(fish->below);
    const auto rings = ripples();
    ASSERT_EQ(rings.size(), before + 2);
    const tl::Vec3 at = fish->transform().position();
    for (size_t i = before; i < rings.size(); ++i) {
        const tl::Vec3 r = rings[i]->transform().position();
        EXPECT_FLOAT_EQ(r.x, at.x);
        EXPECT_FLOAT_EQ(r.y, 0.01f);
        EXPECT_FLOAT_EQ(r.z, at.z);
        EXPECT_FALSE(Ring(rings[i])->small);
    }
    // A crossing drops two large rings at the fish, a fast one and then a slow one. The splash
    // goes to the lure's x and z instead.
    EXPECT_FALSE(Ring(rings[before])->slow);
    EXPECT_TRUE(Ring(rings[before + 1])->slow);
    ASSERT_EQ(splashes().size(), 1u);
    ExpectNear(splashes()[0]->transform().position(), {-3, 0.01f, 2});
    // splashin tells the direction: false on the way out, true on the way in.
    EXPECT_FALSE(splashes()[0]->GetComponent<SplashSoundScript>()->splashin);
    frame(3);
    EXPECT_EQ(ripples().size(), before + 2) << "out of the water, nothing more";
}

TEST_F(FishBehaviourTest, ABittenFishBreakingTheSurfaceAndDivingBackSplashesBothWays) {
    FishScript* fish = addFish("Fish", {0, -1, 0});
    put(*fish, "bitten", {0, -1, 0});
    lure->bittenFish = fish;
    fish->rippleTime = 1e6f;
    // A bitten fish is moved to the lure, so raising the lure to 0.5 takes the fish through the
    // surface in the same frame.
    placeLure({1, 0.5f, 1});
    frame();
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_FALSE(splashes()[0]->GetComponent<SplashSoundScript>()->splashin);
    // Taken after the first crossing, so the two rings expected below belong to the dive.
    const size_t rings = ripples().size();
    placeLure({1, -0.5f, 2});
    frame();
    EXPECT_TRUE(fish->below);
    ASSERT_EQ(splashes().size(), 2u);
    EXPECT_TRUE(splashes()[1]->GetComponent<SplashSoundScript>()->splashin);
    ExpectNear(splashes()[1]->transform().position(), {1, 0.01f, 2});
    ASSERT_EQ(ripples().size(), rings + 2);
    EXPECT_FALSE(Ring(ripples()[rings])->slow);
    EXPECT_TRUE(Ring(ripples()[rings + 1])->slow);
}

TEST_F(FishBehaviourTest, AFishAtTheSurfaceCountsAsUnderWater) {
    FishScript* fish = addFish("Fish", {0, -1, 0});
    put(*fish, "bitten", {0, -1, 0});
    lure->bittenFish = fish;
    // Height 0 is the limit itself. The fish counts as out only above it, so nothing crosses and
    // no splash is made.
    placeLure({0, 0, 0});
    frame();
    EXPECT_TRUE(fish->below);
    EXPECT_TRUE(splashes().empty());
}

}  // namespace
