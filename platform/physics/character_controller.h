// The walking body of a player: an upright capsule moved only by Move, which
// sweeps it through the world and slides it along what it meets. It climbs steps
// up to stepOffset and slopes up to slopeLimit, follows the ground down steps and
// slopes while it stays grounded, and stops skinWidth short of what it runs into.
// It is also a collider of its own object's layer (queries can hit it, its own
// moves never do), and it meets the layers PhysicsWorld::IgnoreLayerCollision
// leaves to that layer. Triggers never block it; it counts as a body for them.
//
// Each solid collider met during a Move is reported with OnControllerColliderHit
// to every component of this object once when the contact begins. It is reported
// again only after a fixed step whose moves did not touch it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace tl {

enum CollisionFlags : unsigned {
    CollidedNone = 0,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4
};

class CharacterController : public Collider {
public:
    float height = 2.0f;  ///< whole capsule length, caps included
    float radius = 0.5f;
    float skinWidth = 0.08f;  ///< gap it stops short of what it runs into; contacts within it count
    float stepOffset = 0.3f;  ///< highest ledge walked onto without jumping
    float slopeLimit = 45.0f;  ///< steepest walkable slope, degrees

    /// Moves by `motion` (world units, not per second) as far as the world allows.
    CollisionFlags Move(const Vec3& motion);
    /// The last Move met walkable ground below.
    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }
    /// Distance actually moved by the last Move, per second of that frame or step.
    Vec3 velocity() const { return velocity_; }

    void describeShape(detail::ShapeDesc& out) const override;

private:
    void contactsFor(int64_t step);
    void reportContacts(const std::vector<uint64_t>& ids, const std::vector<Collider*>& met);

    CollisionFlags flags_ = CollidedNone;
    Vec3 velocity_{0.0f};
    int64_t contactStep_ = -1;
    std::vector<uint64_t> touching_;  // met during this contact step
    std::vector<uint64_t> touched_;   // met during the step before
    // What the last move met, kept for its memory: a move a step.
    std::vector<uint64_t> metIds_;
    std::vector<Collider*> metColliders_;
};

}  // namespace tl
