/*
 * Ties a component's life to its collision world: enabling finds the world service and joins it,
 * while disabling, destroying or freeing the component takes it out. World-space answers come from
 * the world, and the layer and rigid body are looked up on the object at each call.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/detail/body.h"
#include "platform/physics/detail/shape_desc.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tl {

Collider::~Collider() {
    // Normally gone already by OnDisable; this covers a component freed some other way.
    if (world_ && body_) world_->remove(*this);
}

bool Collider::describes(const detail::ShapeDesc& built) const {
    detail::ShapeDesc now;
    describeShape(now);
    return now == built;
}

int Collider::layer() const {
    return gameObject().layer;
}

Bounds Collider::bounds() const {
    if (!world_ || !body_) return {};
    world_->impl().syncAll();
    return world_->impl().bounds(*body_);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody>();
}

void Collider::OnEnable() {
    world_ = &engine().service<PhysicsWorld>();
    world_->add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->remove(*this);
}

void Collider::OnDestroy() {
    // world_ stays set after OnDisable, so remove can run again here for the same collider.
    if (world_) world_->remove(*this);
}

}  // namespace tl
