// The lure's flight: bounces off solid scenery, capped sinking, and the ripples and
// splash of each surface crossing.
#include <gtest/gtest.h>

#include "angler_fixture.h"
#include "game/effects/ripple_script.h"
#include "game/effects/splash_sound_script.h"

namespace {

using Lure = AnglerFixture;

TEST_F(Lure, BouncesAtFortyPercentOneHundredAndOneHundredthRadiiOff) {
    box("Wall", {0, 5, 30}, {10, 10, 1});  // its near face is at z = 29.5
    struct Case {
        tl::Vec3 from, to, forces;
        int axis;    // the axis of the hit normal
        float rest;  // the lure's coordinate on it after the hit
        tl::Vec3 bounced;
    } cases[] = {
        // Head on into the wall.
        {{0, 5, 28}, {0, 5, 31}, {0, 0, 10}, 2, 29.5f - 0.101f, {0, 0, -4}},
        // Down onto the bank at a slant: mirrored at the ground.
        {{3, 2, -10}, {3.5f, -1, -10}, {3, -4, 0}, 1, 0.5f + 0.101f, {1.2f, 1.6f, 0}},
    };
    for (const auto& c : cases) {
        lure().setPosition(c.from);
        fisher->lureForces = c.forces;
        fisher->MoveLureTo(c.to, 1);
        const tl::Vec3 at = lure().position();
        EXPECT_NEAR(at[c.axis], c.rest, 1e-3f);
        EXPECT_NEAR(glm::length(fisher->lureForces - c.bounced), 0, 1e-3f);
    }
}

TEST_F(Lure, FreeMoveGoesAllTheWay) {
    lure().setPosition({0, 5, 5});
    fisher->lureForces = {1, 2, 3};
    fisher->MoveLureTo({2, 6, 7}, 0);
    EXPECT_NEAR(glm::length(lure().position() - tl::Vec3(2, 6, 7)), 0, 1e-5f);
    EXPECT_EQ(fisher->lureForces, tl::Vec3(1, 2, 3));
}

TEST_F(Lure, SinksAtNoMoreThanTwoUnitsASecond) {
    skipFirstSteps();
    fisher->reel.casting = true;  // a free cast: no pull and no motion feedback
    fisher->reel.lineLength = 45;
    lure().setPosition({0, -0.5f, 10});
    fisher->lureAbove = false;
    fisher->lureForces = {0, -30, 0};
    for (int i = 0; i < 20; ++i) {
        const float y = lure().position().y;
        step();
        EXPECT_EQ(fisher->lureForces.y, -2.0f);
        EXPECT_NEAR(y - lure().position().y, 2 * kDt, 1e-5f);
    }
}

struct Effects {
    int plain = 0, slow = 0, lineRipples = 0;
    std::vector<bool> splashes;
};

class Crossing : public AnglerFixture {
protected:
    Effects effects() {
        Effects e;
        for (auto* r : all<rippleScript>("rippleScript")) {
            if (r->small)
                ++e.lineRipples;
            else if (r->slow)
                ++e.slow;
            else
                ++e.plain;
        }
        for (auto* s : all<SplashSoundScript>("SplashSoundScript"))
            e.splashes.push_back(s->splashin);
        return e;
    }
    void freeLureAt(tl::Vec3 p, bool above) {
        fisher->reel.casting = true;
        fisher->reel.lineLength = 45;
        lure().setPosition(p);
        fisher->lureAbove = above;
        fisher->lureForces = {0, 0, 0};
    }
};

TEST_F(Crossing, EnteringTheWaterSpawnsTwoRipplesAndASplashIn) {
    skipFirstSteps();
    freeLureAt({1, -0.5f, 10}, true);
    step();
    Effects e = effects();
    EXPECT_EQ(e.plain, 1);
    EXPECT_EQ(e.slow, 1);
    EXPECT_EQ(e.splashes, std::vector<bool>{true});
    EXPECT_FALSE(fisher->lureAbove);
    for (auto* r : all<rippleScript>("rippleScript")) {
        if (r->small) continue;
        const tl::Vec3 p = r->transform().position();
        EXPECT_NEAR(p.x, 1, 1e-4f);
        EXPECT_NEAR(p.y, 0.01f, 1e-5f);
        EXPECT_NEAR(p.z, 10, 1e-4f);
    }
    // Staying under spawns no more crossing effects.
    step(10);
    e = effects();
    EXPECT_EQ(e.plain, 1);
    EXPECT_EQ(e.slow, 1);
    EXPECT_EQ(e.splashes.size(), 1u);
}

TEST_F(Crossing, LeavingTheWaterSpawnsTwoRipplesAndASplashOut) {
    skipFirstSteps();
    freeLureAt({1, 0.5f, 10}, false);
    step();
    Effects e = effects();
    EXPECT_EQ(e.plain, 1);
    EXPECT_EQ(e.slow, 1);
    EXPECT_EQ(e.splashes, std::vector<bool>{false});
    EXPECT_TRUE(fisher->lureAbove);
}

TEST_F(Crossing, StayingAboveSpawnsNothing) {
    skipFirstSteps();
    freeLureAt({1, 3, 10}, true);
    step(5);
    Effects e = effects();
    EXPECT_EQ(e.plain + e.slow, 0);
    EXPECT_TRUE(e.splashes.empty());
}

TEST_F(Lure, PointAboveLiftsOntoTheFirstSurfaceAbove) {
    // Inside the bank and under the lake bed: 5 hundredths above the surface over it.
    EXPECT_NEAR(fisher->pointAbove({2, -0.2f, -5}).y, 0.55f, 1e-4f);
    EXPECT_NEAR(fisher->pointAbove({2, -4, 5}).y, -2.95f, 1e-4f);
    EXPECT_NEAR(fisher->pointAbove({2, -40, -5}).y, 0.55f, 1e-4f);
    // Points above the ground, and points with no ground over them within 99, stay.
    for (tl::Vec3 p : {tl::Vec3(2, 3, -5), tl::Vec3(2, -1, 5), tl::Vec3(2, -120, -5)})
        EXPECT_EQ(fisher->pointAbove(p), p);
}

}  // namespace
