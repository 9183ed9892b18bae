// Choosing the fish and the rest spot of the lure: the nearest fish that counts,
// never a landing a wrong fish would chase, walking only toward fish out of reach.
#include "game/autoplay/cast_plan.h"

#include <gtest/gtest.h>

namespace {

using CastPlan::Fish;
using CastPlan::Kind;

// Sets fish by hand around an angler at x and z of 0 and checks which index CastPlan::Choose
// returns and where the lure would rest. Distances are measured on the water plane, so the
// angler's height of 2 and the fish at -1 play no part in them. Choose returns nothing when no
// landing will do, so tests assert the plan before reading it. NearestOutOfReach is tested apart,
// as the choice of where to walk.
const tl::Vec3 kAngler(0, 2, 0);

float DistanceXZ(tl::Vec3 a, tl::Vec3 b) {
    return glm::length(tl::Vec2(a.x - b.x, a.z - b.z));
}

TEST(CastPlanTest, ChoosesTheNearestFishThatCountsAndLandsJustShortOfIt) {
    // The distances are 20, about 12.4 and 6. The bonus fish is nearest but doesn't count, so
    // index 1 wins.
    std::vector<Fish> fish = {
        {{0, -1, 20}, Kind::Counts},
        {{3, -1, 12}, Kind::Counts},
        {{0, -1, 6}, Kind::Bonus},
    };
    auto plan = CastPlan::Choose(fish, kAngler);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->fish, 1);
    const float d = DistanceXZ(plan->landing, fish[1].home);
    EXPECT_NEAR(d, CastPlan::Limits{}.landShort, 1e-4f);
    EXPECT_LT(DistanceXZ(plan->landing, kAngler), DistanceXZ(fish[1].home, kAngler));
}

TEST(CastPlanTest, PassesOverFishThatCannotTakeTheLure) {
    struct Case {
        const char* why;
        Fish nearest;
    };
    const Case cases[] = {
        {"hooked or landed", {{0, -1, 8}, Kind::Counts, false}},
        {"tried without a bite", {{0, -1, 8}, Kind::Counts, true, true}},
        {"bonus", {{0, -1, 8}, Kind::Bonus}},
        {"beyond reach", {{0, -1, 80}, Kind::Counts}},
    };
    for (const Case& c : cases) {
        // The second fish is 25 away, so the cases at 8 would win on distance if they were not
        // passed over.
        std::vector<Fish> fish = {c.nearest, {{-20, -1, 15}, Kind::Counts}};
        auto plan = CastPlan::Choose(fish, kAngler);
        ASSERT_TRUE(plan) << c.why;
        EXPECT_EQ(plan->fish, 1) << c.why;
    }
}

TEST(CastPlanTest, KeepsTheLureOutOfAWrongFishsChaseRange) {
    const CastPlan::Limits limits;
    // The wrong fish sits just right of the straight landing: the plan moves the
    // lure to the far side of the fish.
    std::vector<Fish> fish = {{{0, -1, 15}, Kind::Counts}, {{6, -1, 13}, Kind::Wrong}};
    auto plan = CastPlan::Choose(fish, kAngler, limits);
    ASSERT_TRUE(plan);
    EXPECT_GE(DistanceXZ(plan->landing, fish[1].home), limits.wrongClearance);
    // The landing must also stay near the target, so keeping clear by landing far from both fish
    // would fail.
    EXPECT_LT(DistanceXZ(plan->landing, fish[0].home), 6.0f);
}

TEST(CastPlanTest, GivesUpOnAFishSurroundedByWrongOnes) {
    // Wrong fish stand 5 units to the left, to the right and beyond the only fish that counts,
    // which leaves no acceptable landing near it.
    std::vector<Fish> fish = {{{0, -1, 15}, Kind::Counts},
                              {{5, -1, 15}, Kind::Wrong},
                              {{-5, -1, 15}, Kind::Wrong},
                              {{0, -1, 20}, Kind::Wrong}};
    EXPECT_FALSE(CastPlan::Choose(fish, kAngler));
}

TEST(CastPlanTest, KeepsTheWayBackClearOfWrongFish) {
    const CastPlan::Limits limits;
    // Far from the landing but right on the line the lure is wound in along.
    std::vector<Fish> fish = {{{0, -1, 30}, Kind::Counts}, {{0.5f, -1, 10}, Kind::Wrong}};
    EXPECT_FALSE(CastPlan::Choose(fish, kAngler, limits));
    // Moved 12 units to the side, the same fish no longer blocks the line, which shows that the
    // path alone ruled out the cast.
    fish[1].home = {12, -1, 10};
    auto plan = CastPlan::Choose(fish, kAngler, limits);
    ASSERT_TRUE(plan);
    EXPECT_GE(CastPlan::DistanceToSegmentXZ(fish[1].home, plan->landing, kAngler),
              limits.pathClearance);
}

TEST(CastPlanTest, WalksOnlyTowardCountingFishOutOfReach) {
    CastPlan::Limits limits;
    limits.reach = 30;
    // The distances are about 20.6, 60.2, 50.2 and 45.3. The first is within the reach of 30 and
    // the second is a bonus, so index 3 is the nearest left.
    std::vector<Fish> fish = {{{20, -1, 5}, Kind::Counts},
                              {{-60, -1, 5}, Kind::Bonus},
                              {{50, -1, 5}, Kind::Counts},
                              {{-45, -1, 5}, Kind::Counts}};
    auto far = CastPlan::NearestOutOfReach(fish, kAngler, limits);
    ASSERT_TRUE(far);
    EXPECT_EQ(*far, 3);
    // Only the fish within reach remains, so there is nothing to walk toward.
    fish.resize(1);
    EXPECT_FALSE(CastPlan::NearestOutOfReach(fish, kAngler, limits));
}

TEST(CastPlanTest, DistanceToSegmentIgnoresHeight) {
    const tl::Vec3 a(0, 5, 0), b(10, -5, 0);
    EXPECT_NEAR(CastPlan::DistanceToSegmentXZ({5, 100, 3}, a, b), 3.0f, 1e-5f);
    // This point lies before the start of the segment, so the distance is to the end point a:
    // sides of 4 and 3 give 5.
    EXPECT_NEAR(CastPlan::DistanceToSegmentXZ({-4, 0, 3}, a, b), 5.0f, 1e-5f);
    // A segment of no length must act as a point and not divide by zero.
    EXPECT_NEAR(CastPlan::DistanceToSegmentXZ({2, 0, 0}, a, a), 2.0f, 1e-5f);
}

}  // namespace
