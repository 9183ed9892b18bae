// Trigger enter and exit: once per pair, to both objects, after fixed steps, and
// at once when one side goes away.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace tl::test {
namespace {

// Moves its object along a list of positions, one per fixed step, then stays.
class Mover : public Component {
public:
    // Read in order from index next. Assigning a new path leaves next as it was, so a test that
    // swaps paths partway has to reset it.
    std::vector<Vec3> path;
    size_t next = 0;
    void FixedUpdate() override {
        // Moves once per fixed step, not per frame, so a frame that runs several steps or none
        // neither skips nor repeats a position.
        if (next < path.size()) transform().setPosition(path[next++]);
    }
};

// Both ends are included, so steps = 4 gives 5 points, at fractions 0, 1/4, 1/2, 3/4 and 1. It is
// also the divisor, so it must be at least 1.
std::vector<Vec3> Line(Vec3 from, Vec3 to, int steps) {
    std::vector<Vec3> out;
    for (int i = 0; i <= steps; ++i) out.push_back(from + (to - from) * (float(i) / steps));
    return out;
}

// Puts a ball at x 6, outside the zone around x 10, with a Recorder on each of the two. Tests move
// the ball by setting its position or its Mover's path, run some steps, then compare the recorded
// events, whose strings name the other object of the pair.
class TriggerTest : public ::testing::Test {
protected:
    TriggerTest() {
        zoneRecorder = scene.trigger->AddComponent<Recorder>();
        ball = scene.engine.CreateObject("Ball");
        ball->transform().setLocalPosition({6, 1, 10});
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        // The pair needs a body on one side, and here only the ball has one. Being kinematic, it
        // stays where a test puts it and does not fall.
        ball->AddComponent<Rigidbody>()->isKinematic = true;
        ballRecorder = ball->AddComponent<Recorder>();
        mover = ball->AddComponent<Mover>();
    }
    void runSteps(int n) {
        // The target is game time, since a frame need not last as long as a fixed step. The 1e-6
        // of slack keeps rounding in the summed time from costing an extra frame.
        const double until = scene.engine.time.time + n * scene.engine.time.fixedDeltaTime;
        while (scene.engine.time.time + 1e-6 < until) scene.engine.frames(1);
    }

    // The engine in here owns the objects behind the pointers below. Once the ball is destroyed
    // and a frame has run, ball, ballRecorder and mover must not be used.
    PhysicsScene scene;
    GameObject* ball;
    Recorder* zoneRecorder;
    Recorder* ballRecorder;
    Mover* mover;
};

TEST_F(TriggerTest, MovingThroughGivesOneEnterAndOneExit) {
    mover->path = Line({6, 1, 10}, {14, 1, 10}, 40);  // in at x ~ 8.5, out past 11.5
    // The path has 41 positions, 0.2 apart, so the last few steps find the ball at rest outside
    // and would show a late or repeated event.
    runSteps(45);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballRecorder->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, StayingInsideReportsNothingMore) {
    mover->path = Line({6, 1, 10}, {10, 1, 10}, 10);
    // The path is used up after 11 steps; the ball then rests in the zone for the remaining 29 or
    // so, and none of them may repeat the enter.
    runSteps(40);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball"}));
}

TEST_F(TriggerTest, EnterIsSeenAfterTheFixedStepThatMovedIn) {
    ball->transform().setPosition({10, 1, 10});
    EXPECT_TRUE(zoneRecorder->events.empty());  // nothing outside a step
    runSteps(1);
    EXPECT_EQ(zoneRecorder->count("enter Ball"), 1);
}

TEST_F(TriggerTest, LeavingTheWorldEndsThePairAtOnce) {
    struct Leave {
        std::string name;
        std::function<void(GameObject&)> go;
        bool ballHearsIt;  // its own object still active
    };
    const Leave leaves[] = {
        {"collider disabled", [](GameObject& b) { b.GetComponent<Collider>()->setEnabled(false); },
         true},
        {"object deactivated", [](GameObject& b) { b.SetActive(false); }, false},
    };
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.name);
        zoneRecorder->events.clear();
        ballRecorder->events.clear();
        // Undoes what the previous case did to the ball. By the second case it already stands in
        // the zone, so enabling its collider again, not a move, is what brings the new enter.
        ball->SetActive(true);
        ball->GetComponent<Collider>()->setEnabled(true);
        ball->transform().setPosition({10, 1, 10});
        runSteps(1);
        ASSERT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball"}));
        l.go(*ball);
        // No step has run since the change, so the exit must have been delivered within the call
        // itself.
        EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
        EXPECT_EQ(ballRecorder->count("exit Zone"), l.ballHearsIt ? 1 : 0);
        // The steps that follow must not report the ended pair a second time.
        runSteps(2);
        EXPECT_EQ(zoneRecorder->events.size(), 2u);
    }
}

TEST_F(TriggerTest, DestroyedVisitorLeaves) {
    ball->transform().setPosition({10, 1, 10});
    runSteps(1);
    scene.engine.Destroy(ball);
    scene.engine.frames(1);
    // Only the zone's list is read here, because the ball's recorder went away with the ball.
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST_F(TriggerTest, ReenteringCountsAgain) {
    // Nine positions half a unit apart, x = 6, 6.5 and so on to 10; the contact begins near 8.5.
    auto path = Line({6, 1, 10}, {10, 1, 10}, 8);
    auto back = Line({10, 1, 10}, {6, 1, 10}, 8);
    path.insert(path.end(), back.begin(), back.end());
    path.insert(path.end(), path.begin(), path.begin() + 9);
    mover->path = path;
    runSteps(40);
    EXPECT_EQ(zoneRecorder->count("enter Ball"), 2);
    EXPECT_EQ(zoneRecorder->count("exit Ball"), 1);
}

TEST_F(TriggerTest, NeedsABodyOnOneSide) {
    ball->GetComponent<Rigidbody>()->setEnabled(false);  // disabled still counts
    scene.engine.Destroy(ball->GetComponent<Rigidbody>());
    ball->transform().setPosition({10, 1, 10});
    runSteps(2);
    EXPECT_TRUE(zoneRecorder->events.empty());  // two plain colliders: scenery
    // Neither object moves here: the new body alone must turn the overlap into a pair, and it may
    // sit on the zone just as well as on the ball.
    scene.trigger->AddComponent<Rigidbody>();
    runSteps(1);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball"}));
}

// Every mix of trigger and body on the two sides, the body on either one.
TEST_F(TriggerTest, APairNeedsATriggerAndABodyWhicheverSideHasThem) {
    struct Case {
        const char* name;
        bool ballTrigger, ballBody, zoneBody;
        bool met;
    };
    // The zone is a trigger in every case, so met comes down to ballBody or zoneBody; whether the
    // ball is itself a trigger changes nothing.
    const Case cases[] = {
        {"solid ball with a body", false, true, false, true},
        {"trigger ball with a body", true, true, false, true},
        {"trigger ball, the zone with a body", true, false, true, true},
        {"both with a body", true, true, true, true},
        {"solid ball, the zone with a body", false, false, true, true},
        {"two triggers without a body", true, false, false, false},
        {"solid ball without a body", false, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh scene for each case, since the fixture's own ball already carries a body and
        // would meet its zone whatever the case says.
        PhysicsScene s;
        Recorder* zone = s.trigger->AddComponent<Recorder>();
        if (k.zoneBody) s.trigger->AddComponent<Rigidbody>();
        GameObject* b = s.engine.CreateObject("Ball");
        b->transform().setLocalPosition({10, 1, 10});
        b->AddComponent<SphereCollider>()->isTrigger = k.ballTrigger;
        if (k.ballBody) b->AddComponent<Rigidbody>();
        Recorder* own = b->AddComponent<Recorder>();
        s.engine.frames(3);
        const std::vector<std::string> none;
        EXPECT_EQ(zone->events, k.met ? std::vector<std::string>{"enter Ball"} : none);
        EXPECT_EQ(own->events, k.met ? std::vector<std::string>{"enter Zone"} : none);
    }
}

// The body going is the pair ending, seen at the next step, as a new body is a
// new pair.
TEST_F(TriggerTest, LosingTheOnlyBodyEndsThePair) {
    ball->transform().setPosition({10, 1, 10});
    runSteps(1);
    ASSERT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball"}));
    scene.engine.Destroy(ball->GetComponent<Rigidbody>());
    // Unlike a disabled collider, a lost body is noticed by the step, so one has to run before the
    // exit can be expected.
    runSteps(1);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    ball->AddComponent<Rigidbody>();
    runSteps(1);
    // The ball never left the zone, so this second enter is due to the new body alone.
    EXPECT_EQ(zoneRecorder->count("enter Ball"), 2);
}

TEST_F(TriggerTest, IgnoredLayersDoNotMeet) {
    ball->layer = 4;
    Physics::IgnoreLayerCollision(scene.engine, 0, 4);
    // Asked with the layers the other way round from the call above: the setting belongs to the
    // pair, not to an order.
    EXPECT_TRUE(scene.world().GetIgnoreLayerCollision(4, 0));
    ball->transform().setPosition({10, 1, 10});
    runSteps(2);
    EXPECT_TRUE(zoneRecorder->events.empty());
    Physics::IgnoreLayerCollision(scene.engine, 0, 4, false);
    // The ball still stands in the zone, so allowing the layers again has to be enough for an
    // enter, without any move.
    runSteps(1);
    EXPECT_EQ(zoneRecorder->count("enter Ball"), 1);
}

TEST_F(TriggerTest, ControllerWalkingInIsReported) {
    ball->SetActive(false);  // out of the walker's way
    GameObject* walker = scene.controller("Walker", {6, 0, 10});
    walker->GetComponent<Walker>()->walk = {4, 0, 0};
    scene.run(2.0f);
    // The zone's far side is at x 11, so getting past 12 from 6 means walking right through it.
    EXPECT_GT(walker->transform().position().x, 12);
    EXPECT_EQ(zoneRecorder->count("enter Walker"), 1);
    EXPECT_EQ(walker->GetComponent<Recorder>()->count("enter Zone"), 1);
    // A trigger is not something to bump into.
    EXPECT_EQ(walker->GetComponent<Recorder>()->count("hit Zone"), 0);
}

// Triggers without a body (every fish) are looked for where they are at each step,
// however far they have swum since they came into the world.
TEST_F(TriggerTest, MovingTriggersMeetBodiesWhereTheyAreNow) {
    Mover* zoneMover = scene.trigger->AddComponent<Mover>();
    // 21 positions, one unit apart, all used up within the 25 steps; the zone then rests at z 30,
    // well away from where it entered the world.
    zoneMover->path = Line({10, 1.5f, 10}, {10, 1.5f, 30}, 20);  // away from the ball first
    runSteps(25);
    auto there = Line({6, 1.5f, 30}, {6, 1.5f, 10}, 20);  // onto the resting ball
    auto past = Line({6, 1.5f, 10}, {6, 1.5f, -4}, 14);
    there.insert(there.end(), past.begin(), past.end());
    zoneMover->path = there;
    // The first path left next at 21. Without this the zone would skip the approach and start at
    // index 21 of the new path, z 10, right on the ball.
    zoneMover->next = 0;
    mover->path.clear();
    // Uses indices 0 to 18, which brings the zone to z 30 - 18 = 12, two units from the ball's
    // centre.
    runSteps(19);
    EXPECT_TRUE(zoneRecorder->events.empty()) << "still short of the ball";
    // Four more steps take z through 11, 10, 10 again (the two lines share that point) and 9, so
    // the zone is over the ball.
    runSteps(4);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball"}));
    runSteps(20);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballRecorder->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

// Two triggers without a body side by side are scenery, until one gets a body: it
// then finds the other where both are now, not where they came into the world.
TEST_F(TriggerTest, ATriggerGivenABodyFindsTheTriggersAroundIt) {
    ball->SetActive(false);
    GameObject* reed = scene.box("Reed", {-10, 1.5f, -10}, {1, 2, 1});
    reed->GetComponent<BoxCollider>()->isTrigger = true;
    Recorder* reedRecorder = reed->AddComponent<Recorder>();
    runSteps(2);
    // Reed now spans x 2.5 to 3.5 and the zone is centred at 3.5, so they overlap far from where
    // either began. With no body on either side this must stay silent.
    reed->transform().setPosition({3, 1.5f, 14});
    scene.trigger->transform().setPosition({3.5f, 1.5f, 14});
    runSteps(3);
    EXPECT_TRUE(zoneRecorder->events.empty());
    scene.trigger->AddComponent<Rigidbody>()->isKinematic = true;
    runSteps(1);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Reed"}));
    EXPECT_EQ(reedRecorder->events, (std::vector<std::string>{"enter Zone"}));
    // Only the reed, which has no body, moves away; the zone's body must still notice that the
    // pair has ended.
    reed->transform().setPosition({3, 1.5f, 24});
    runSteps(1);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Reed", "exit Reed"}));
}

// A trigger whose center is set onto a resting body, its object standing still,
// meets it; set back, it leaves it.
TEST_F(TriggerTest, ATriggerWhoseCenterMovesMeetsWhatIsThere) {
    runSteps(2);
    ASSERT_TRUE(zoneRecorder->events.empty());
    auto* zone = scene.trigger->GetComponent<Collider>();
    const Vec3 home = zone->center;
    // Shifts the center by the way from the zone to the ball, about 4 units towards lower x, while
    // the zone's transform stays put. A check that watched only transforms would miss it.
    zone->center = home + (ball->transform().position() - scene.trigger->transform().position());
    runSteps(1);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball"}));
    zone->center = home;
    runSteps(1);
    EXPECT_EQ(zoneRecorder->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballRecorder->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, TriggersAreInvisibleToQueries) {
    scene.box("Backstop", {10, 1.5f, 14}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene.engine, {10, 1.5f, 6}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name, "Backstop");
    // The ray crosses the zone first and must pass it: Backstop's near face is at z 14 - 0.5 =
    // 13.5, which is 7.5 from the start at z 6.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    ASSERT_TRUE(Physics::SphereCast(scene.engine, {10, 1.5f, 6}, 0.3f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name, "Backstop");
    // The sphere touches its radius earlier than the ray: 7.5 - 0.3 = 7.2.
    EXPECT_NEAR(hit.distance, 7.2f, 2e-3f);
}

// A sphere trigger with a body, as the lure is, against each kind of solid: it
// meets one once its centre comes within its radius of it (a face, an edge, a corner;
// the solid turned and scaled or not), and not a little further out.
struct SphereMeetsCase {
    // Also becomes the last part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    // The object it returns must be called "Solid", as the expected events are spelled with that
    // name, and must have no Recorder yet, since the test adds one.
    std::function<GameObject*(PhysicsScene&)> make;
    Vec3 inside, outside;  // the sphere's centre just within reach, and just beyond
};

class SphereMeetsTest : public ::testing::TestWithParam<SphereMeetsCase> {};

constexpr float kUp = 10;  // clear of the lanes' scenery

GameObject* CubeUp(PhysicsScene& s) {
    return s.box("Solid", {0, kUp, 0}, {2, 2, 2});
}

// Upright, 3 tall with its caps: the caps' centres 1 above and below its own.
GameObject* CapsuleUp(PhysicsScene& s) {
    GameObject* g = s.engine.CreateObject("Solid");
    g->transform().setPosition({0, kUp, 0});
    auto* c = g->AddComponent<CapsuleCollider>();
    c->radius = 0.5f;
    // The height includes the caps, so the caps' centres lie at 3 / 2 - 0.5 = 1 from the middle.
    c->height = 3;
    return g;
}

TEST_P(SphereMeetsTest, AtItsRadiusAndNotBeyond) {
    const SphereMeetsCase& k = GetParam();
    PhysicsScene scene;
    GameObject* solid = k.make(scene);
    Recorder* solidRecorder = solid->AddComponent<Recorder>();
    GameObject* lure = scene.engine.CreateObject("Lure");
    // Parked 20 above the solid, so that nothing can meet before the first stepAt.
    lure->transform().setPosition({0, kUp + 20, 0});
    auto* sphere = lure->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    sphere->isTrigger = true;
    // The margins tested are as small as 0.02, so the sphere must stay exactly where it is put;
    // kinematic, it does not fall during the step.
    lure->AddComponent<Rigidbody>()->isKinematic = true;
    Recorder* lureRecorder = lure->AddComponent<Recorder>();
    // Places the lure before the step runs, so the events read afterwards are those of that very
    // position.
    const auto stepAt = [&](Vec3 at) {
        lure->transform().setPosition(at);
        const double until = scene.engine.time.time + scene.engine.time.fixedDeltaTime;
        while (scene.engine.time.time + 1e-6 < until) scene.engine.frames(1);
    };
    // Outside comes first to show that no enter is reported too early; going back there at the end
    // shows that the pair ends at the same limit.
    stepAt(k.outside);
    EXPECT_TRUE(lureRecorder->events.empty()) << "just out of reach";
    stepAt(k.inside);
    EXPECT_EQ(lureRecorder->events, (std::vector<std::string>{"enter Solid"}));
    EXPECT_EQ(solidRecorder->events, (std::vector<std::string>{"enter Lure"}));
    stepAt(k.outside);
    EXPECT_EQ(lureRecorder->events, (std::vector<std::string>{"enter Solid", "exit Solid"}));
}

// Turning 45 degrees about y takes +x to (0.707, 0, -0.707).
const Vec3 kDiagonal = glm::normalize(Vec3(1, 0, -1));  // the turned box's local +x

// The limits follow from the lure's radius of 0.5. A face of the cube is met at 1 + 0.5 = 1.5. At
// an edge both offsets count: 0.34 * 1.414 = 0.48 is within reach, 0.36 * 1.414 = 0.51 is not. At
// a corner three do: 0.28 * 1.732 = 0.485 against 0.3 * 1.732 = 0.52. The capsule's side is met at
// 0.5 + 0.5 = 1 and its cap at 1 + 0.5 + 0.5 = 2. BoxInside has the centre within the box, where
// the distance to the surface must not matter.
INSTANTIATE_TEST_SUITE_P(
    Solids, SphereMeetsTest,
    ::testing::Values(
        SphereMeetsCase{"BoxFace", CubeUp, {1.48f, kUp, 0}, {1.52f, kUp, 0}},
        SphereMeetsCase{"BoxEdge", CubeUp, {1.34f, kUp, 1.34f}, {1.36f, kUp, 1.36f}},
        SphereMeetsCase{"BoxCorner", CubeUp, {1.28f, kUp + 1.28f, 1.28f}, {1.3f, kUp + 1.3f, 1.3f}},
        SphereMeetsCase{"BoxInside", CubeUp, {0.2f, kUp, 0}, {0, kUp + 1.6f, 0}},
        SphereMeetsCase{"TriggerBoxWithoutABody",
                        [](PhysicsScene& s) {
                            GameObject* g = CubeUp(s);
                            g->GetComponent<BoxCollider>()->isTrigger = true;
                            return g;
                        },
                        {1.48f, kUp, 0},
                        {1.52f, kUp, 0}},
        SphereMeetsCase{"TurnedScaledBox",
                        [](PhysicsScene& s) {
                            GameObject* g = s.box("Solid", {0, kUp, 0}, {1, 1, 1});
                            g->transform().setRotation(QuatFromEuler({0, 45, 0}));
                            g->transform().setLocalScale({2, 1, 1});  // half 1 along +x
                            return g;
                        },
                        Vec3(0, kUp, 0) + kDiagonal * 1.48f, Vec3(0, kUp, 0) + kDiagonal * 1.52f},
        SphereMeetsCase{"Sphere",
                        [](PhysicsScene& s) {
                            GameObject* g = s.engine.CreateObject("Solid");
                            g->transform().setPosition({0, kUp, 0});
                            g->AddComponent<SphereCollider>()->radius = 1;
                            return g;
                        },
                        {0, kUp, 1.48f},
                        {0, kUp, 1.52f}},
        SphereMeetsCase{"CapsuleSide", CapsuleUp, {0.98f, kUp + 0.9f, 0}, {1.02f, kUp + 0.9f, 0}},
        SphereMeetsCase{"CapsuleCap", CapsuleUp, {0, kUp + 1.98f, 0}, {0, kUp + 2.02f, 0}},
        SphereMeetsCase{"Mesh",
                        [](PhysicsScene& s) {
                            GameObject* g = s.engine.CreateObject("Solid");
                            // The height is in the vertices and the object stays at the origin, so
                            // the flat quad lies at kUp.
                            g->AddComponent<MeshCollider>()->setMesh(std::make_shared<MeshData>(
                                UpQuad({-1, kUp, -1}, {-1, kUp, 1}, {1, kUp, 1}, {1, kUp, -1})));
                            return g;
                        },
                        {0, kUp + 0.45f, 0},
                        {0, kUp + 0.6f, 0}}),
    [](const ::testing::TestParamInfo<SphereMeetsCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tl::test
