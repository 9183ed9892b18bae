// A small collision scene shared by the physics tests, laid out in lanes so each
// case has room: ground at y = 0 over 40 x 40, a wall on +x, a gentle ramp on +z,
// a steep one on -z, ledges on -x, a layer-10 water plate, a trigger (x, z in
// 9..11, y in 0.5..2.5), an object
// tagged "fail" and a heightfield bank beyond -x.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"

namespace tl::test {

inline constexpr float kGentleDegrees = 20.0f;
inline constexpr float kSteepDegrees = 60.0f;
inline constexpr float kBankSlope = 0.25f;  // the bank rises 0.25 per unit of +x
inline const Vec3 kBankPosition{-28, 0, 0};

// Remembers every physics callback its object receives, in order.
class Recorder : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& c) override { events.push_back("enter " + c.gameObject().name); }
    void OnTriggerExit(Collider& c) override { events.push_back("exit " + c.gameObject().name); }
    void OnControllerColliderHit(Collider& c) override {
        events.push_back("hit " + c.gameObject().name);
    }
    int count(const std::string& e) const;
};

// Drives a controller each fixed step the way the angler does: on the ground it
// takes the walking velocity, and gravity always pulls.
class Walker : public Component {
public:
    Vec3 walk{0.0f};
    float gravity = 20;
    Vec3 velocity{0.0f};
    void FixedUpdate() override;
};

// Two triangles a-b-c, a-c-d, wound so the front faces up.
MeshData UpQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
// A ramp of the given slope and length, x from -2 to 2, rising away from its foot
// at z = footZ towards +z (dir = 1) or -z (dir = -1).
MeshData Ramp(float degrees, float footZ, float dir, float length);
// A planar heightfield of 17 x 17 points over 16 units: y = 1 + kBankSlope * x.
std::shared_ptr<Heightfield> BankField();

class PhysicsScene {
public:
    PhysicsScene();

    GameObject* box(const std::string& name, Vec3 center, Vec3 size, int layer = 0);
    GameObject* controller(const std::string& name, Vec3 feet);
    PhysicsWorld& world() { return engine.service<PhysicsWorld>(); }
    // Runs fixed steps (and frames) for this many seconds of game time.
    void run(float seconds);

    Engine engine;
    GameObject* ground = nullptr;
    GameObject* wall = nullptr;
    GameObject* gentle = nullptr;
    GameObject* steep = nullptr;
    GameObject* lowLedge = nullptr;
    GameObject* highLedge = nullptr;
    GameObject* water = nullptr;
    GameObject* trigger = nullptr;
    GameObject* fail = nullptr;
    GameObject* bank = nullptr;
};

}  // namespace tl::test
