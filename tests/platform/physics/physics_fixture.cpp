/*
 * Builds the world the physics tests query and walk through, and moves the test walkers. The scene
 * constructor fills its engine with box, mesh and heightfield colliders, taking the sloped ones
 * from the geometry builders here. The engine creates the objects, and the scene keeps plain
 * pointers to them. A test adds a controller where it needs one, sets its walking velocity and
 * then runs game time, during which the walker moves the controller and the recorder collects
 * callbacks.
 */
#include "tests/platform/physics/physics_fixture.h"

#include <algorithm>
#include <cmath>

namespace tl::test {

// Matches the whole string, so the caller passes the prefix too, as in "enter Zone".
int Recorder::count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

// Needs a CharacterController on the same object, as the pointer is used unchecked.
void Walker::FixedUpdate() {
    auto* cc = gameObject().GetComponent<CharacterController>();
    const float dt = engine().time.deltaTime;
    // Replacing the whole velocity also drops the fall speed gathered in the air. Without ground
    // the old velocity stays, so the walker keeps its sideways speed and falls faster step by
    // step.
    if (cc->isGrounded()) velocity = walk;
    // Gravity comes after the reset, so a grounded walker is still pressed down a little in the
    // same step.
    velocity.y -= gravity * dt;
    cc->Move(velocity * dt);
}

// The corners must go round the outline in order, either way.
MeshData UpQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    MeshData m;
    // Swapping b and d reverses the direction round the quad while a and c stay the shared
    // diagonal, so both triangles turn over together.
    if (glm::cross(b - a, c - a).y < 0) std::swap(b, d);
    for (const Vec3& p : {a, b, c, d}) m.addVertex(p, Vec3(0, 1, 0), Vec2(0.0f));
    m.addTriangle(0, 1, 2);
    m.addTriangle(0, 2, 3);
    return m;
}

// length is measured along the slope, not along the ground. For 20 degrees, footZ = 4, dir = 1 and
// length = 8, the top edge is at z = 4 + 7.52 = 11.52 and y = 2.74. With dir = -1 the same corner
// order winds face down, and UpQuad turns it over.
MeshData Ramp(float degrees, float footZ, float dir, float length) {
    const float a = degrees * kDeg2Rad;
    const float topZ = footZ + dir * length * std::cos(a);
    const float topY = length * std::sin(a);
    return UpQuad({-2, 0, footZ}, {-2, topY, topZ}, {2, topY, topZ}, {2, 0, footZ});
}

// 17 points a side make 16 cells, so grid points are 1 unit apart. Heights are stored row by row,
// with i running fastest.
std::shared_ptr<Heightfield> BankField() {
    auto f = std::make_shared<Heightfield>();
    f->n = 17;
    f->size = 16;
    for (int j = 0; j < f->n; ++j)
        for (int i = 0; i < f->n; ++i) f->heights.push_back(1 + kBankSlope * f->gridPoint(i, j).x);
    return f;
}

// Boxes are placed by their centre, so the ground's top is at -0.5 + 0.5 = 0. The wall's near face
// is at x = 4.5 and its top at y = 3; the ledges rise 0.2 and 0.6, and the water's top is at 0.6.
// Query expectations are worked out from these numbers, so moving anything here changes them.
PhysicsScene::PhysicsScene() {
    ground = box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    wall = box("Wall", {5, 1.5f, 0}, {1, 3, 6});
    lowLedge = box("LowLedge", {-4, 0.1f, 0}, {2, 0.2f, 2});
    highLedge = box("HighLedge", {-4, 0.3f, -10}, {2, 0.6f, 2});
    water = box("Water", {-10, 0.5f, 10}, {4, 0.2f, 4}, 10);
    trigger = box("Zone", {10, 1.5f, 10}, {2, 2, 2});  // clear of the ground
    trigger->GetComponent<BoxCollider>()->isTrigger = true;
    fail = box("Edge", {10, 0.5f, -10}, {1, 1, 1});
    fail->tag = "fail";

    gentle = engine.CreateObject("Gentle");
    gentle->AddComponent<MeshCollider>()->setMesh(
        std::make_shared<MeshData>(Ramp(kGentleDegrees, 4, 1, 8)));
    steep = engine.CreateObject("Steep");
    steep->AddComponent<MeshCollider>()->setMesh(
        std::make_shared<MeshData>(Ramp(kSteepDegrees, -4, -1, 4)));

    bank = engine.CreateObject("Bank");
    bank->transform().setLocalPosition(kBankPosition);
    bank->AddComponent<TerrainCollider>()->setHeightfield(BankField());
}

GameObject* PhysicsScene::box(const std::string& name, Vec3 center, Vec3 size, int layer) {
    GameObject* go = engine.CreateObject(name);
    go->layer = layer;
    go->transform().setLocalPosition(center);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

// The CharacterController goes on along with the Walker that looks it up in its fixed step.
GameObject* PhysicsScene::controller(const std::string& name, Vec3 feet) {
    GameObject* go = engine.CreateObject(name);
    go->transform().setLocalPosition(feet);
    auto* cc = go->AddComponent<CharacterController>();
    cc->center = Vec3(0, 1, 0);  // the object's position is at the feet
    go->AddComponent<Recorder>();
    go->AddComponent<Walker>();
    return go;
}

void PhysicsScene::run(float seconds) {
    // Rounds to the nearest frame, because a float quotient can land just under a whole number and
    // truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / engine.config().frameDt));
    engine.frames(frames);
}

}  // namespace tl::test
