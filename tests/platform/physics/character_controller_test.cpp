// The controller driven like the angler (gravity every fixed step, walking while
// grounded) through the shared scene's lanes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/physics_fixture.h"

namespace tl::test {
namespace {

constexpr float kSkin = 0.08f;  // the controller's default skin width
// The expected stops below are worked out from this, so it has to equal the radius of the
// controllers the scene makes.
constexpr float kRadius = 0.5f;

// One walk through a lane: start at feet, hold the walk velocity for the given seconds, then
// compare each axis with the box from min to max.
struct WalkCase {
    std::string name;
    Vec3 feet;
    Vec3 walk;
    float seconds;
    Vec3 min, max;  // where the feet must end up
    bool grounded;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

// Feet height of a controller resting on the gentle ramp at feet z: the capsule's
// lower sphere keeps radius plus skin from the slope.
float FeetOnGentle(float z) {
    // Taken from the centre of the lower sphere: it is (radius + skin) / cos(a) straight above the
    // slope line that starts at z 4, and the feet are one radius below it. With a slope of 0 this
    // gives 0.58 - 0.5 = 0.08, the skin, as on level ground.
    const float a = kGentleDegrees * kDeg2Rad;
    return std::tan(a) * (z - 4) + (kRadius + kSkin) / std::cos(a) - kRadius;
}

// Each walk is long enough to go past its obstacle if nothing stopped it. WallBlocks would reach x
// 8 from 2 at 3 per second; WallSlides keeps its z motion, 1.5 * 1.5 = 2.25, inside 2.0 to 2.3.
// HighLedgeBlocks would reach x -4 but must stop by the face at x -3, while WalksOntoLowLedge does
// get to about -4.
std::vector<WalkCase> WalkCases() {
    // Where the centre stops before the wall's face at x 4.5: 4.5 - 0.5 - 0.08 = 3.92.
    const float wallStop = 4.5f - kRadius - kSkin;
    return {
        {"FallsAndLands",
         {2, 3, 2},
         {0, 0, 0},
         1.5f,
         {1.99f, kSkin - 0.005f, 1.99f},
         {2.01f, kSkin + 0.005f, 2.01f},
         true},
        {"WallBlocks",
         {2, 0, 0},
         {3, 0, 0},
         2,
         {wallStop - 0.01f, kSkin - 0.005f, -0.01f},
         {wallStop + 0.005f, kSkin + 0.005f, 0.01f},
         true},
        {"WallSlides",
         {2, 0, 0},
         {3, 0, 1.5f},
         1.5f,
         {wallStop - 0.01f, kSkin - 0.005f, 2.0f},
         {wallStop + 0.005f, kSkin + 0.005f, 2.3f},
         true},
        {"WalksOntoLowLedge",
         {-1, 0, 0},
         {-2, 0, 0},
         1.5f,
         {-4.3f, 0.2f + kSkin - 0.005f, -0.01f},
         {-3.6f, 0.2f + kSkin + 0.005f, 0.01f},
         true},
        // Coming down from a failed step may end nearer than the skin, never inside.
        {"HighLedgeBlocks",
         {-1, 0, -10},
         {-2, 0, 0},
         1.5f,
         {-3 + kRadius, kSkin - 0.005f, -10.01f},
         {-3 + kRadius + kSkin + 0.005f, kSkin + 0.005f, -9.99f},
         true},
        {"SteepSlopeStops",
         {0, 0, -2},
         {0, 0, -2},
         2,
         {-0.01f, kSkin - 0.005f, -4.5f},
         {0.01f, kSkin + 0.03f, -3.6f},
         true},
        {"WalksOffTheGroundAndFalls",
         {18, 0, 15},
         {3, 0, 0},
         1.5f,
         {22.3f, -20, 14.99f},
         {22.6f, -3, 15.01f},
         false},
    };
}

class WalkTest : public ::testing::TestWithParam<WalkCase> {
protected:
    // gtest builds a new fixture for every case, so no lane sees what an earlier walk left behind.
    PhysicsScene scene;
};

TEST_P(WalkTest, EndsWhereTheWorldLetsIt) {
    const WalkCase& c = GetParam();
    GameObject* go = scene.controller("Angler", c.feet);
    go->GetComponent<Walker>()->walk = c.walk;
    scene.run(c.seconds);
    const Vec3 p = go->transform().position();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(p[i], c.min[i]) << "axis " << i;
        EXPECT_LE(p[i], c.max[i]) << "axis " << i;
    }
    // Tells a stop on the ground from a fall that happens to pass through the box; only
    // WalksOffTheGroundAndFalls expects false.
    EXPECT_EQ(go->GetComponent<CharacterController>()->isGrounded(), c.grounded);
}

// The names go to gtest unchanged, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Lanes, WalkTest, ::testing::ValuesIn(WalkCases()),
                         [](const auto& info) { return info.param.name; });

// Walks for 8 * 0.25 = 2 seconds at 2 per second, from z 2 towards z 6, over the foot of the ramp
// at z 4. Checking at every quarter second catches a hop or a slide back that the end position
// alone would hide.
TEST(ControllerTest, WalksUpTheGentleSlopeStayingOnIt) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {0, 0, 2});
    go->GetComponent<Walker>()->walk = {0, 0, 2};
    auto* cc = go->GetComponent<CharacterController>();
    float lastY = 0;
    for (int i = 0; i < 8; ++i) {
        scene.run(0.25f);
        const Vec3 p = go->transform().position();
        EXPECT_TRUE(cc->isGrounded()) << "at z " << p.z;
        EXPECT_GE(p.y, lastY - 1e-3f);
        // FeetOnGentle holds for a capsule resting on the ramp alone, so the height is compared
        // only well past the foot.
        if (p.z > 4.6f) {
            EXPECT_NEAR(p.y, FeetOnGentle(p.z), 0.01f) << "at z " << p.z;
        }
        lastY = p.y;
    }
    const Vec3 p = go->transform().position();
    // Less than the 6 of an unhindered walk, leaving room for what the climb costs.
    EXPECT_GT(p.z, 5.4f);
    EXPECT_GT(p.y, 0.5f);
}

// Gravity move, then a separate level walking move in the same step, as the
// angler's fixed step does them.
class TwoMoveWalker : public Component {
public:
    Vec3 heading{0.0f};
    float vy = 0;
    std::vector<bool> groundedAfterWalk;
    void FixedUpdate() override {
        auto* cc = gameObject().GetComponent<CharacterController>();
        const float dt = engine().time.deltaTime;
        // This reads the result of the last Move of the previous step, the level one. If a level
        // move cleared the grounded state, vy would not be reset here and would grow step after
        // step.
        if (cc->isGrounded()) vy = 0;
        vy -= 20 * dt;
        cc->Move(Vec3(0, vy, 0) * dt);
        cc->Move(heading * dt * 6.0f);
        groundedAfterWalk.push_back(cc->isGrounded());
    }
};

TEST(ControllerTest, LevelWalkingMovesStayGrounded) {
    PhysicsScene scene;
    // Built by hand instead of with scene.controller, whose Walker would add moves of its own to
    // the two under test.
    GameObject* go = scene.engine.CreateObject("Angler");
    go->transform().setLocalPosition({14, 0.5f, 0});
    // Puts the object's origin at the feet, so the resting height reads as the skin width.
    go->AddComponent<CharacterController>()->center = {0, 1, 0};
    auto* w = go->AddComponent<TwoMoveWalker>();
    scene.run(0.5f);  // settle
    // Drops the steps of the fall from y 0.5, where not being grounded is right.
    w->groundedAfterWalk.clear();
    w->heading = {0, 0, 1};
    scene.run(1.0f);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(w->groundedAfterWalk.empty());
    for (bool g : w->groundedAfterWalk) EXPECT_TRUE(g);
    const Vec3 p = go->transform().position();
    EXPECT_NEAR(p.z, 6.0f, 0.15f);
    EXPECT_NEAR(p.y, kSkin, 0.005f);
    // On the ground vy is set to 0 and then loses one step of gravity, so it ends at -20 times the
    // step. The bound allows one step of just under 0.021 seconds; a second step without a reset
    // would go beyond it.
    EXPECT_GT(w->vy, -20 * 0.021f);  // gravity did not pile up
}

// Walking down, the ground drops away under a level move, so the controller has to follow it. The
// check runs after every frame because a single frame in the air is already a failure, even if the
// end height is right.
TEST(ControllerTest, StaysGroundedWalkingDownSlopesAndSteps) {
    struct Descent {
        std::string name;
        Vec3 feet, walk;
        float endY;
    };
    const Descent cases[] = {
        {"down the gentle ramp", {0, 3, 8}, {0, 0, -3}, kSkin},
        {"off the low ledge", {-4, 1, 0}, {3, 0, 0}, kSkin},
    };
    for (const Descent& d : cases) {
        SCOPED_TRACE(d.name);
        PhysicsScene scene;
        GameObject* go = scene.controller("Angler", d.feet);
        auto* cc = go->GetComponent<CharacterController>();
        scene.run(0.5f);  // settle on the start
        // Without a footing at the start the loop would report a hundred failures that say nothing
        // about the descent.
        ASSERT_TRUE(cc->isGrounded());
        go->GetComponent<Walker>()->walk = d.walk;
        for (int i = 0; i < 100; ++i) {
            scene.engine.frames(1);
            EXPECT_TRUE(cc->isGrounded())
                << "frame " << i << " at " << go->transform().position().z;
        }
        EXPECT_NEAR(go->transform().position().y, d.endY, 0.005f);
    }
}

// Half a second of free fall at 20: speed 20 * 0.5 = 10, distance 0.5 * 20 * 0.25 = 2.5. From y 10
// the feet are still near 7.5, clear of the ground. The tolerances cover gravity being added in
// steps rather than continuously.
TEST(ControllerTest, FallingIsNotGroundedAndKeepsItsVelocity) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {2, 10, 2});
    auto* cc = go->GetComponent<CharacterController>();
    scene.run(0.5f);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CollidedNone);
    const float fallen = 10 - go->transform().position().y;
    EXPECT_NEAR(cc->velocity().y, -20 * 0.5f, 0.5f);
    EXPECT_NEAR(fallen, 0.5f * 20 * 0.25f, 0.3f);
}

TEST(ControllerTest, WalkingVelocityIsTheDistanceMovedPerSecond) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {2, 0, 2});
    go->GetComponent<Walker>()->walk = {0, 0, -1.5f};
    scene.run(0.5f);
    const Vec3 v = go->GetComponent<CharacterController>()->velocity();
    EXPECT_NEAR(v.z, -1.5f, 1e-3f);
    EXPECT_NEAR(v.x, 0, 1e-3f);
}

TEST(ControllerTest, TouchingAFailObjectIsReportedOncePerContact) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {8, 0, -10});
    auto* walker = go->GetComponent<Walker>();
    auto* rec = go->GetComponent<Recorder>();
    walker->walk = {3, 0, 0};
    scene.run(1.0f);  // reaches the box in ~0.3 s and keeps pushing
    EXPECT_EQ(rec->count("hit Edge"), 1);
    EXPECT_EQ(rec->count("hit Ground"), 1);
    // Backs off by 3 * 0.5 = 1.5, enough to end the contact, so that the next touch counts as a
    // new one.
    walker->walk = {-3, 0, 0};
    scene.run(0.5f);
    walker->walk = {3, 0, 0};
    scene.run(1.0f);
    EXPECT_EQ(rec->count("hit Edge"), 2);
    EXPECT_EQ(rec->count("hit Ground"), 1);  // never left the ground
    EXPECT_TRUE(scene.fail->CompareTag("fail"));
}

// Both recorders sit on the same object and must each get the report once; neither takes it from
// the other.
TEST(ControllerTest, ReportsGoToEveryComponentOfItsObject) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {8, 0, -10});
    auto* second = go->AddComponent<Recorder>();
    go->GetComponent<Walker>()->walk = {3, 0, 0};
    scene.run(1.0f);
    EXPECT_EQ(second->count("hit Edge"), 1);
    EXPECT_EQ(go->GetComponent<Recorder>()->count("hit Edge"), 1);
}

TEST(ControllerTest, IsAColliderForQueriesButNotForItself) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {2, 0, 2});
    // A layer of its own lets the second ray below leave out the controller and nothing else.
    go->layer = 8;
    scene.run(0.2f);  // it moved at all: its own capsule did not stop it
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene.engine, {0, 1, 2}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, go->GetComponent<CharacterController>());
    // The ray meets the capsule at its radius, x 1.5; the skin is not part of the shape that
    // queries see.
    EXPECT_NEAR(hit.point.x, 2 - kRadius, 1e-3f);
    // The length of 4 ends the ray at x 4, short of the wall's face at 4.5, which would otherwise
    // be a hit.
    EXPECT_FALSE(Physics::Raycast(scene.engine, {0, 1, 2}, {1, 0, 0}, hit, 4, ~(1 << 8)));
}

TEST(ControllerTest, IgnoredLayerIsWalkedThrough) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {2, 0, 2});
    go->layer = 8;
    // The scene's ground is on layer 0, so ignoring the pair removes the floor: half a second of
    // fall is about 2.5, well below the -1 asked for.
    Physics::IgnoreLayerCollision(scene.engine, 8, 0);
    scene.run(0.5f);
    EXPECT_LT(go->transform().position().y, -1);
}

TEST(ControllerTest, IsPushedOutOfWhatMovesIntoIt) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {0, kSkin, 0});
    // Settles on the ground first, so the motion after the crate appears comes from the crate. The
    // walk is left at rest.
    scene.run(0.2f);
    GameObject* crate = scene.box("Crate", {0.9f, 1, 0}, {1, 2, 1});  // 0.1 into the capsule
    scene.run(0.1f);
    const Vec3 p = go->transform().position();
    // The crate's near face is at 0.9 - 0.5 = 0.4, so the centre has to end at -0.1 or less.
    EXPECT_LE(p.x, 0.4f - kRadius + 1e-3f);
    EXPECT_NEAR(p.y, kSkin, 0.01f);
    EXPECT_EQ(go->GetComponent<Recorder>()->count("hit Crate"), 1);
    (void)crate;
}

// Standing still, the controller asks the same questions every step and is answered
// from what it was told last time; each change to the solids around it must still be
// felt at the next step.
TEST(ControllerTest, StandingStillFeelsEveryChangeToWhatItStandsOn) {
    struct Case {
        const char* name;
        // A plain function pointer: the changes capture nothing and get what they act on as
        // arguments.
        void (*change)(PhysicsScene&, GameObject& stand);
        float minY, maxY;  // the feet after the change
    };
    // Top of the stand: its centre at y 3 plus half its height of 1.
    constexpr float kTop = 3.5f;
    const Case cases[] = {
        {"nothing", [](PhysicsScene&, GameObject&) {}, kTop + kSkin - 0.01f, kTop + kSkin + 0.01f},
        {"switched off", [](PhysicsScene&, GameObject& s) { s.SetActive(false); }, -1, kTop - 0.2f},
        {"moved aside",
         [](PhysicsScene&, GameObject& s) {
             // The stand is 3 wide and now covers x 17.5 to 20.5, away from the controller at x
             // 14.
             s.transform().setPosition({19, 3, 14});
         },
         -1, kTop - 0.2f},
        {"made a trigger",
         [](PhysicsScene&, GameObject& s) { s.GetComponent<BoxCollider>()->isTrigger = true; }, -1,
         kTop - 0.2f},
        {"put on an ignored layer", [](PhysicsScene&, GameObject& s) { s.layer = 9; }, -1,
         kTop - 0.2f},
        {"its layer ignored",
         [](PhysicsScene& sc, GameObject&) { Physics::IgnoreLayerCollision(sc.engine, 0, 0); }, -1,
         kTop - 0.2f},
        {"raised into the feet",
         [](PhysicsScene&, GameObject& s) {
             // The top rises to 3.8 while the feet are at 3.58, so they are inside the box and
             // must be lifted onto it.
             s.transform().setPosition({14, 3.3f, 14});
         },
         kTop + 0.3f - 0.01f, kTop + 0.3f + kSkin + 0.01f},
        {"shrunk under the feet",
         [](PhysicsScene&, GameObject& s) {
             // Half of the new height puts the top at 3.1; the feet must come down to it and not
             // through it.
             s.GetComponent<BoxCollider>()->size = {3, 0.2f, 3};
         },
         3.1f - 0.01f, 3.1f + kSkin + 0.01f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsScene scene;
        // Set before the stand exists, so that moving it to layer 9 is the only change in that
        // case.
        Physics::IgnoreLayerCollision(scene.engine, 0, 9);
        GameObject* stand = scene.box("Stand", {14, 3, 14}, {3, 1, 3});
        GameObject* go = scene.controller("Angler", {14, kTop + kSkin, 14});
        // Many steps with the same answer before the change, so that a remembered one is in use
        // when it comes.
        scene.run(0.5f);
        ASSERT_NEAR(go->transform().position().y, kTop + kSkin, 0.01f) << "stands on it";
        k.change(scene, *stand);
        // Long enough to tell a fall: about 0.5 * 20 * 0.04 = 0.4, against the 0.2 below the top
        // that the falling cases ask for.
        scene.run(0.2f);
        const float y = go->transform().position().y;
        EXPECT_GE(y, k.minY);
        EXPECT_LE(y, k.maxY);
    }
}

TEST(ControllerTest, DisabledControllerDoesNotMove) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {2, 3, 2});
    auto* cc = go->GetComponent<CharacterController>();
    cc->setEnabled(false);
    // No step is run, so this call is the only thing that could move the object, and the position
    // can be compared exactly.
    EXPECT_EQ(cc->Move({1, 0, 0}), CollidedNone);
    EXPECT_EQ(go->transform().position(), Vec3(2, 3, 2));
}

}  // namespace
}  // namespace tl::test
