// Rays and sphere sweeps against the shared scene: what they hit by layer mask,
// where they stop, which way the normal points, and what they do when they start
// inside something.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"

namespace tl::test {
namespace {

const Vec3 kDown(0, -1, 0);
const Vec3 kUp(0, 1, 0);

// The object is matched by name. point lies on the surface met, while distance is how far the ray
// or the sphere's centre travels, so for a sweep the two differ by the radius.
struct Expected {
    std::string object;
    Vec3 point;
    Vec3 normal;
    float distance;
};

// direction need not have unit length; distances are in world units all the same.
struct QueryCase {
    std::string name;
    Vec3 origin;
    Vec3 direction;
    float radius;  // 0: a ray
    float maxDistance;
    int mask;
    std::optional<Expected> hit;
};

void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

// The surface y = 1 + s * x has the upward normal (-s, 1, 0) before scaling, so the bank leans
// back towards -x.
Vec3 BankNormal() {
    return glm::normalize(Vec3(-kBankSlope, 1, 0));
}

// A sphere resting on the bank above its local x = 0 line.
Expected SphereOnBank(float radius, float fromY) {
    // A plane one radius away along the normal is radius / n.y away straight up. For radius 0.5,
    // n.y is 0.970, so the centre stops 0.515 above the surface height of 1. From 10 it travels
    // 8.485. The touching point is not below the centre but 0.121 towards +x, where the bank is a
    // little higher.
    const Vec3 n = BankNormal();
    const float centreY = 1 + radius / n.y;
    const Vec3 centre = kBankPosition + Vec3(0, centreY, 2);
    return {"Bank", centre - n * radius, n, fromY - centreY};
}

// The sphere grazing the wall's top edge (x = 4.5, y = 3) while flying along +x.
Expected SphereOverWallEdge(float radius, float y) {
    // The centre stops where it is one radius from the edge, which needs y within one radius of 3.
    // For radius 0.25 and y = 3.1, dx = sqrt(0.0625 - 0.01) = 0.229, so the centre stops at x =
    // 4.271. That is also the distance, because the sweep starts at x = 0.
    const float dy = y - 3;
    const float dx = std::sqrt(radius * radius - dy * dy);
    const Vec3 centre(4.5f - dx, y, 0);
    return {"Wall", {4.5f, 3, 0}, glm::normalize(Vec3(-dx, dy, 0)), centre.x};
}

// Height gained per unit of z. The ramp's foot is at z = 4, so at z = 6 its surface is 2 * 0.364 =
// 0.728 high.
const float kGentleTan = std::tan(kGentleDegrees * kDeg2Rad);
const Vec3 kGentleNormal = glm::normalize(Vec3(0, 1, -kGentleTan));

// Expected values come from the scene's layout. The slanted ray from (-11, 1) along (2, -1) drops
// 0.4 to the water's top while moving 0.8 sideways, so it lands at x = -10.2 after 0.4 * sqrt(5) =
// 0.894. On the bank, 3.3 units along +x raise the surface by 0.825, which shortens the ray's 9 to
// 8.175.
std::vector<QueryCase> Cases() {
    const int all = Physics::AllLayers;
    // A mask holds one bit per layer: layer 0, the default for the scene's boxes, is 1, and the
    // water's layer 10 is 1024.
    const int solid = 1 << 0, water = 1 << 10;
    // A query skips a solid it starts inside and goes on to whatever lies beyond, so a ray
    // starting in the wall still finds the ground below. This differs from SweepSphereTriangle,
    // which reports an overlap at t = 0. Slopes are one-sided: from beneath, the ramp and the bank
    // let queries through. A gap as small as 0.0005 still counts as outside, so that sweep must
    // hit.
    return {
        // Rays: masks.
        {"RayDownOntoGround",
         {0, 5, 0},
         kDown,
         0,
         kInfinity,
         all,
         Expected{"Ground", {0, 0, 0}, kUp, 5}},
        {"RayTooShortMisses", {0, 5, 0}, kDown, 0, 4.9f, all, std::nullopt},
        {"RayAllLayersMeetsWaterFirst",
         {-10, 5, 10},
         kDown,
         0,
         kInfinity,
         all,
         Expected{"Water", {-10, 0.6f, 10}, kUp, 4.4f}},
        {"RayLayer10OnlySeesWater",
         {-10, 5, 10},
         kDown,
         0,
         kInfinity,
         water,
         Expected{"Water", {-10, 0.6f, 10}, kUp, 4.4f}},
        {"RayLayer0SkipsWater",
         {-10, 5, 10},
         kDown,
         0,
         kInfinity,
         solid,
         Expected{"Ground", {-10, 0, 10}, kUp, 5}},
        {"RayOtherLayerMissesAll", {-10, 5, 10}, kDown, 0, kInfinity, 1 << 3, std::nullopt},
        {"RayAlongLineSegmentCrossesWater",
         {-11, 1, 10},
         {2, -1, 0},
         0,
         std::sqrt(5.0f),
         water,
         Expected{"Water", {-10.2f, 0.6f, 10}, kUp, 0.4f * std::sqrt(5.0f)}},
        {"RayLayer10MissesGround", {0, 5, 0}, kDown, 0, kInfinity, water, std::nullopt},
        // Rays: shapes, normals and the trigger.
        {"RayIntoWallSide",
         {0, 1, 0},
         {2, 0, 0},
         0,
         kInfinity,
         all,
         Expected{"Wall", {4.5f, 1, 0}, {-1, 0, 0}, 4.5f}},
        {"RayPassesThroughTrigger",
         {10, 5, 10},
         kDown,
         0,
         kInfinity,
         all,
         Expected{"Ground", {10, 0, 10}, kUp, 5}},
        {"RayOntoGentleRamp",
         {0, 5, 6},
         kDown,
         0,
         kInfinity,
         all,
         Expected{"Gentle", {0, 2 * kGentleTan, 6}, kGentleNormal, 5 - 2 * kGentleTan}},
        {"RayFromAboveOntoBank", kBankPosition + Vec3(0, 10, 2), kDown, 0, 99, solid,
         Expected{"Bank", kBankPosition + Vec3(0, 1, 2), BankNormal(), 9}},
        {"RayOntoBankBetweenGridPoints", kBankPosition + Vec3(3.3f, 10, -1.6f), kDown, 0, 99, solid,
         Expected{"Bank", kBankPosition + Vec3(3.3f, 1 + 3.3f * kBankSlope, -1.6f), BankNormal(),
                  9 - 3.3f * kBankSlope}},
        // Rays that start inside something.
        {"RayInsideWallDoesNotSeeIt", {5, 1, 0}, {1, 0, 0}, 0, kInfinity, all, std::nullopt},
        {"RayInsideWallSeesGroundBelow",
         {5, 1, 0},
         kDown,
         0,
         kInfinity,
         all,
         Expected{"Ground", {5, 0, 0}, kUp, 1}},
        {"RayInsideGroundDoesNotSeeIt", {0, -0.5f, 0}, kUp, 0, kInfinity, all, std::nullopt},
        {"RayUnderBankPassesUp", kBankPosition + Vec3(0, -5, 2), kUp, 0, kInfinity, all,
         std::nullopt},
        {"RayUnderRampPassesToWhatIsBeyond", {0, 0.1f, 8}, kUp, 0, kInfinity, all, std::nullopt},
        // Sphere sweeps.
        {"SphereDownOntoGround",
         {0, 5, 0},
         kDown,
         0.5f,
         kInfinity,
         all,
         Expected{"Ground", {0, 0, 0}, kUp, 4.5f}},
        {"SphereIntoWallFace",
         {0, 1, 0},
         {1, 0, 0},
         0.25f,
         kInfinity,
         all,
         Expected{"Wall", {4.5f, 1, 0}, {-1, 0, 0}, 4.25f}},
        {"SphereGrazesWallEdge",
         {0, 3.1f, 0},
         {1, 0, 0},
         0.25f,
         kInfinity,
         all,
         SphereOverWallEdge(0.25f, 3.1f)},
        {"SphereClearsWallTop", {0, 3.3f, 0}, {1, 0, 0}, 0.25f, 20, all, std::nullopt},
        {"SphereOntoBank", kBankPosition + Vec3(0, 10, 2), kDown, 0.5f, 99, solid,
         SphereOnBank(0.5f, 10)},
        {"SphereThroughTriggerToGround",
         {10, 5, 10},
         kDown,
         0.5f,
         kInfinity,
         all,
         Expected{"Ground", {10, 0, 10}, kUp, 4.5f}},
        {"SphereLayer0SkipsWater",
         {-10, 5, 10},
         kDown,
         0.1f,
         kInfinity,
         solid,
         Expected{"Ground", {-10, 0, 10}, kUp, 4.9f}},
        {"SphereLayer10HitsWater",
         {-10, 5, 10},
         kDown,
         0.1f,
         kInfinity,
         water,
         Expected{"Water", {-10, 0.6f, 10}, kUp, 4.3f}},
        {"SphereShortOfGroundMisses", {0, 5, 0}, kDown, 0.5f, 4.4f, all, std::nullopt},
        // Sweeps that start overlapping or touching.
        {"SphereOverlappingWallIgnoresIt", {4.4f, 1, 0}, {1, 0, 0}, 0.25f, 20, all, std::nullopt},
        {"SphereOverlappingGroundIgnoresIt",
         {0, 0.2f, 0},
         kDown,
         0.5f,
         kInfinity,
         all,
         std::nullopt},
        {"SphereTouchingGroundHitsAtOnce",
         {0, 0.5005f, 0},
         kDown,
         0.5f,
         kInfinity,
         all,
         Expected{"Ground", {0, 0, 0}, kUp, 0.0005f}},
        {"SphereUnderBankPassesUp", kBankPosition + Vec3(0, -5, 2), kUp, 0.3f, kInfinity, all,
         std::nullopt},
    };
}

// GoogleTest makes a new fixture object for every case, so no case sees a scene that another has
// used.
class QueryTest : public ::testing::TestWithParam<QueryCase> {
protected:
    PhysicsScene scene;
};

// The radius picks the call: 0 goes to Raycast, anything above to SphereCast. Both fill the same
// RaycastHit, so one set of checks serves them.
TEST_P(QueryTest, MeetsWhatItShould) {
    const QueryCase& c = GetParam();
    RaycastHit hit;
    const bool got = c.radius > 0 ? Physics::SphereCast(scene.engine, c.origin, c.radius,
                                                        c.direction, hit, c.maxDistance, c.mask)
                                  : Physics::Raycast(scene.engine, c.origin, c.direction, hit,
                                                     c.maxDistance, c.mask);
    // The message reads hit.collider only when something was hit, so an unexpected hit is named
    // and an unexpected miss does not follow a null pointer.
    ASSERT_EQ(got, c.hit.has_value()) << (got ? "hit " + hit.collider->gameObject().name : "miss");
    if (!got) return;
    const Expected& e = *c.hit;
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name, e.object);
    // Compares addresses: the hit must hand back the collider's own transform, not an equal one.
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
    constexpr float kPointTolerance = 2e-3f;
    EXPECT_NEAR(hit.point.x, e.point.x, kPointTolerance);
    EXPECT_NEAR(hit.point.y, e.point.y, kPointTolerance);
    EXPECT_NEAR(hit.point.z, e.point.z, kPointTolerance);
    EXPECT_NEAR(hit.distance, e.distance, kPointTolerance);
    EXPECT_GT(glm::dot(hit.normal, e.normal), 0.9999f)
        << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
    // The dot product alone would also accept a normal that is too long, so the length is checked
    // on its own.
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Scene, QueryTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// A zero direction cannot be normalized, and a reach of 0 or less covers nothing. Such calls must
// return false and leave the hit's collider null.
TEST(QueryEdgeTest, DegenerateQueriesMissQuietly) {
    PhysicsScene scene;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(scene.engine, {0, 5, 0}, Vec3(0.0f), hit));
    EXPECT_FALSE(Physics::Raycast(scene.engine, {0, 5, 0}, kDown, hit, 0));
    EXPECT_FALSE(Physics::Raycast(scene.engine, {0, 5, 0}, kDown, hit, -1));
    EXPECT_FALSE(Physics::SphereCast(scene.engine, {0, 5, 0}, 0.5f, Vec3(0.0f), hit));
    EXPECT_EQ(hit.collider, nullptr);
}

// A bare Engine has no colliders, so the physics service must cope with an empty set.
TEST(QueryEdgeTest, EmptyWorldMissesEverything) {
    Engine engine;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(engine, {0, 5, 0}, kDown, hit));
    EXPECT_FALSE(Physics::SphereCast(engine, {0, 5, 0}, 1, kDown, hit));
}

// A radius of 0 passed to SphereCast itself must give the ray's answer, the full 5 down to the
// ground. The table does not cover this, as it sends radius 0 to Raycast.
TEST(QueryEdgeTest, ZeroRadiusSweepIsARay) {
    PhysicsScene scene;
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(scene.engine, {0, 5, 0}, 0, kDown, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

// Near 5000 neighbouring floats are about 0.0005 apart, and near 5000 squared they are 2 apart, so
// arithmetic on squared distances would lose the surface. The point is held to 0.001 and the
// distance, itself a large number, to 0.01.
TEST(QueryEdgeTest, LongRayKeepsItsPrecision) {
    PhysicsScene scene;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene.engine, {0, 5000, 0}, kDown, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.distance, 5000, 1e-2f);
}

// The calls aim at the wall's face at x = 4.5 from x = 0. The forms without a hit take the reach
// and then the mask: a reach of 10 gets there and 4 does not, with mask 1 for layer 0. The sphere
// stops one radius sooner, at 4.25.
TEST(QueryEdgeTest, OverloadsAgree) {
    PhysicsScene scene;
    RaycastHit a, b;
    ASSERT_TRUE(Physics::Raycast(scene.engine, Ray{{0, 1, 0}, {1, 0, 0}}, a));
    ASSERT_TRUE(scene.world().Raycast({0, 1, 0}, {1, 0, 0}, b));
    EXPECT_EQ(a.collider, b.collider);
    EXPECT_FLOAT_EQ(a.distance, b.distance);
    EXPECT_TRUE(Physics::Raycast(scene.engine, {0, 1, 0}, {1, 0, 0}, 10.0f, 1));
    EXPECT_FALSE(Physics::Raycast(scene.engine, {0, 1, 0}, {1, 0, 0}, 4.0f, 1));
    ASSERT_TRUE(Physics::SphereCast(scene.engine, Ray{{0, 1, 0}, {1, 0, 0}}, 0.25f, a));
    EXPECT_NEAR(a.distance, 4.25f, 2e-3f);
}

// A solid that moves between two queries is met where it now is, never where it was;
// short rays that end on its face, or just short of it, find it or not by a hair.
TEST(QueryEdgeTest, MovedSolidsAreMetWhereTheyAre) {
    PhysicsScene scene;
    // Stands clear of the wall and the steep ramp, with its top at 1.5 + 0.5 = 2, so the ray from
    // y = 5 travels 3.
    GameObject* crate = scene.box("crate", {4, 1.5f, -4}, {1, 1, 1});
    const Vec3 above(4, 5, -4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene.engine, above, kDown, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "crate");
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    struct Step {
        const char* what;
        Vec3 to;
        float distance;  // down from above; 5: the ground, no crate
        const char* object;
    };
    // Each distance is 5 less the height of the top met: a crate centred at y = 3.5 has its top at
    // 4, giving 1, and one centred at 0.5 gives 4. At x = 7 the crate spans 6.5 to 7.5 and leaves
    // the ray's path at x = 4.
    const Step steps[] = {
        {"moved up", {4, 3.5f, -4}, 1, "crate"},
        {"moved aside", {7, 3.5f, -4}, 5, "Ground"},
        {"moved back under", {4, 0.5f, -4}, 4, "crate"},
    };
    for (const Step& st : steps) {
        // No frame runs between the move and the queries, so they must notice the new position
        // themselves and not wait for a step to refresh it.
        crate->transform().setPosition(st.to);
        ASSERT_TRUE(Physics::Raycast(scene.engine, above, kDown, hit)) << st.what;
        EXPECT_EQ(hit.collider->gameObject().name, st.object) << st.what;
        EXPECT_NEAR(hit.distance, st.distance, 1e-3f) << st.what;
        // Only the object is compared here, since the sphere stops 0.25 sooner than the ray.
        ASSERT_TRUE(Physics::SphereCast(scene.engine, above, 0.25f, kDown, hit)) << st.what;
        EXPECT_EQ(hit.collider->gameObject().name, st.object) << st.what;
    }
    // The crate's top is at y = 1 now: a ray from 3 reaching 2 just meets it, 1.99 not.
    EXPECT_TRUE(Physics::Raycast(scene.engine, {4, 3, -4}, kDown, 2.001f, ~0));
    EXPECT_FALSE(Physics::Raycast(scene.engine, {4, 3, -4}, kDown, 1.99f, ~0));
    // The sphere touches when its centre is at 1 + 0.5 = 1.5, which is 1.5 below the start at 3,
    // so 1.51 reaches and 1.49 falls short.
    EXPECT_TRUE(Physics::SphereCast(scene.engine, Ray{{4, 3, -4}, kDown}, 0.5f, hit, 1.51f));
    EXPECT_FALSE(Physics::SphereCast(scene.engine, Ray{{4, 3, -4}, kDown}, 0.5f, hit, 1.49f));
}

// A collider's center set aside while its object stands still moves what queries
// meet just as moving the object would.
TEST(QueryEdgeTest, ASolidWhoseCenterMovesIsMetAtItsNewPlace) {
    // The transform is never touched in this test, so noticing changes to the transform alone
    // would not be enough to pass. center is a plain field, written with no call that could
    // announce the change.
    PhysicsScene scene;
    GameObject* crate = scene.box("crate", {4, 1.5f, -4}, {1, 1, 1});
    auto* box = crate->GetComponent<BoxCollider>();
    const Vec3 above(4, 5, -4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene.engine, above, kDown, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "crate");
    // The box's middle is now at y = 1.5 + 1 = 2.5.
    box->center = {0, 1, 0};  // its top now at y = 3
    ASSERT_TRUE(Physics::Raycast(scene.engine, above, kDown, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "crate");
    EXPECT_NEAR(hit.distance, 2, 1e-3f);
    // The box now spans x from 6.5 to 7.5 with its top back at 2.
    box->center = {3, 0, 0};  // off to the side: the ray reaches the ground
    ASSERT_TRUE(Physics::Raycast(scene.engine, above, kDown, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    // Sweeping at x = 7 shows that the box has really moved there and has not just vanished from
    // its old place.
    ASSERT_TRUE(Physics::SphereCast(scene.engine, above + Vec3(3, 0, 0), 0.25f, kDown, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "crate");
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
}

// Colliders leaving the world from among others, first, middle or last: the ones
// left are still followed as they move and turn solid or trigger.
TEST(QueryEdgeTest, CollidersLeavingKeepTheRestFollowed) {
    // Runs the same steps for the first, middle and last crate, as removal from a list can disturb
    // the remaining entries differently by position. SCOPED_TRACE adds the index to any failure
    // message.
    for (int leaving = 0; leaving < 3; ++leaving) {
        SCOPED_TRACE(leaving);
        PhysicsScene scene;
        std::vector<GameObject*> crates;
        for (int i = 0; i < 3; ++i)
            crates.push_back(
                scene.box("crate" + std::to_string(i), {-2.0f + 2 * i, 1.5f, -6}, {1, 1, 1}));
        RaycastHit hit;
        // Queries once while all three crates are present, so the removal happens in a world that
        // has already answered with them.
        ASSERT_TRUE(Physics::Raycast(scene.engine, {0, 5, -6}, kDown, hit));
        scene.engine.Destroy(crates[leaving]);
        // A frame runs after Destroy, before the remaining crates are moved and queried.
        scene.engine.frames(1);
        for (int i = 0; i < 3; ++i) {
            // The destroyed crate's pointer stays in the vector so that indices still match, but
            // it must not be followed.
            if (i == leaving) continue;
            GameObject* c = crates[i];
            // A fresh spot at z = -14 for each crate, 2 apart in x. A crate still remembered at
            // its old z = -6 would not be under the ray.
            const Vec3 to(-2.0f + 2 * i, 3.5f, -14);
            c->transform().setPosition(to);
            ASSERT_TRUE(Physics::Raycast(scene.engine, to + Vec3(0, 3, 0), kDown, hit));
            EXPECT_EQ(hit.collider->gameObject().name, c->name) << "followed to where it went";
            // Written straight to the field, with no frame in between. The very next ray has to
            // pass through the crate and find the ground, so a stale solid flag shows up at once.
            c->GetComponent<BoxCollider>()->isTrigger = true;
            ASSERT_TRUE(Physics::Raycast(scene.engine, to + Vec3(0, 3, 0), kDown, hit));
            EXPECT_EQ(hit.collider->gameObject().name, "Ground") << "a trigger now";
        }
    }
}

}  // namespace
}  // namespace tl::test
