/*
 * Moves an upright capsule through the physics world and reports new contacts. Move gathers the
 * settings, lets SolveMotion find the end position, applies the displacement to the transform, and
 * then passes the colliders met to reportContacts. Contacts are remembered by body id in two sets,
 * for the current and the previous contact step, which contactsFor must rotate before anything is
 * reported.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/detail/controller_motion.h"
#include "platform/physics/detail/shape_desc.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"

namespace tl {
namespace {

bool Contains(const std::vector<uint64_t>& v, uint64_t id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

}  // namespace

void CharacterController::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Capsule;
    out.radius = radius;
    out.height = height;
    out.axis = 1;
    // Sets this shape apart from a CapsuleCollider's with the same measures, which refuses upright
    // shapes.
    out.upright = true;
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    PhysicsWorld* world = engine().findService<PhysicsWorld>();
    // Leaving early keeps the flags and velocity of the last completed move.
    if (!world || !registered() || !isActiveAndEnabled()) return CollidedNone;
    detail::WorldImpl& impl = world->impl();
    impl.syncSolids();
    detail::Body* self = impl.bodyOf(*this);
    if (!self || !self->inWorld) return CollidedNone;

    detail::MotionSettings s;
    s.skin = std::max(skinWidth, 1e-3f);
    s.stepOffset = std::max(stepOffset, 0.0f);
    s.slopeLimitDegrees = slopeLimit;
    // Read before flags_ is overwritten below, so it still tells how the previous move ended.
    s.wasGrounded = isGrounded();
    const detail::Filter filter{impl.collidesWith(layer()), this};
    auto& capsule = static_cast<btConvexShape&>(self->shape->bullet());
    const Vec3 start = self->origin;
    detail::MotionResult r = detail::SolveMotion(impl, capsule, filter, start, motion, s);

    // Applying just the displacement keeps any offset between the body's origin and the transform.
    const Vec3 delta = r.position - start;
    transform().setPosition(transform().position() + delta);
    const float dt = engine().time.deltaTime;
    // With no time passed the velocity is zero, which avoids dividing by zero.
    velocity_ = dt > 0 ? delta / dt : Vec3(0.0f);
    flags_ = static_cast<CollisionFlags>(r.flags);

    metIds_.clear();
    metColliders_.clear();
    for (detail::Body* b : r.met) {
        metIds_.push_back(b->id);
        metColliders_.push_back(b->collider);
    }
    contactsFor(world->stepCount());
    reportContacts(metIds_, metColliders_);
    return flags_;
}

void CharacterController::contactsFor(int64_t step) {
    // Several moves in one step add to the same set. A wall met in steps 10 and 11 is reported
    // once; if a move in step 12 misses it, meeting it in step 13 reports it again.
    if (step == contactStep_) return;
    touched_.swap(touching_);  // both keep their memory
    touching_.clear();
    contactStep_ = step;
}

void CharacterController::reportContacts(const std::vector<uint64_t>& ids,
                                         const std::vector<Collider*>& met) {
    std::vector<Ref<Collider>> fresh;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Must be worked out before the id is added on the next line, or no contact would ever
        // count as new. An id listed twice is reported once.
        const bool known = Contains(touching_, ids[i]) || Contains(touched_, ids[i]);
        if (!Contains(touching_, ids[i])) touching_.push_back(ids[i]);
        if (!known) fresh.emplace_back(met[i]);
    }
    if (fresh.empty()) return;
    // Both lists are complete before the first handler runs. A handler may call Move again, which
    // clears the vectors behind ids and met, or may change the components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject().components()) targets.emplace_back(c.get());
    for (const Ref<Collider>& other : fresh)
        for (const Ref<Component>& t : targets)
            if (t && other) t->OnControllerColliderHit(*other);
}

TL_REGISTER_AS(CharacterController, "CharacterController") {
    c.field<Vec3>("center", &CharacterController::center);
    c.field("height", &CharacterController::height);
    c.field("radius", &CharacterController::radius);
    c.field("skinWidth", &CharacterController::skinWidth);
    c.field("stepOffset", &CharacterController::stepOffset);
    c.field("slopeLimit", &CharacterController::slopeLimit);
}

}  // namespace tl
