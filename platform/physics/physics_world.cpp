/*
 * Checks and normalises query arguments, then hands the work to WorldImpl, which holds the
 * colliders. A query brings the solid colliders up to date before it tests them, and writes the
 * caller's hit only when it returns true. The fixed step places all colliders, updates the
 * triggers and then advances the step count.
 */
#include "platform/physics/physics_world.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/world_impl.h"

namespace tl {
namespace {

bool Direction(const Vec3& d, Vec3& unit) {
    const float len = glm::length(d);
    // Written as a negated comparison so that a NaN length fails too; zero and infinite directions
    // are refused as well, and the query then reports no hit.
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    unit = d / len;
    return true;
}

void Fill(const detail::Hit& h, RaycastHit& out) {
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    out.collider = h.body->collider;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), impl_(std::make_unique<detail::WorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask) {
    Vec3 dir;
    if (!Direction(direction, dir)) return false;
    impl_->syncSolids();
    detail::Hit h;
    if (!impl_->raycast(origin, dir, maxDistance, {static_cast<uint32_t>(layerMask), nullptr}, h))
        return false;
    Fill(h, hit);
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              RaycastHit& hit, float maxDistance, int layerMask) {
    Vec3 dir;
    if (!Direction(direction, dir)) return false;
    // A zero, negative or NaN radius becomes a plain ray. Passing the unit dir on is fine, as
    // normalising it again leaves its direction unchanged.
    if (!(radius > 0)) return Raycast(origin, dir, hit, maxDistance, layerMask);
    impl_->syncSolids();
    detail::Hit h;
    if (!impl_->sweepSphere(origin, radius, dir, maxDistance,
                            {static_cast<uint32_t>(layerMask), nullptr}, h))
        return false;
    Fill(h, hit);
    return true;
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                              int layerMask) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    impl_->setIgnore(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // Layers outside 0 to 31 count as not ignored, and this keeps the shift below within 32 bits.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    // A set bit means the layers meet. For layers 3 and 5, the bits of 3 are shifted right by 5; a
    // 0 left in the lowest place gives true.
    return !((impl_->collidesWith(layerA) >> layerB) & 1u);
}

PhysicsWorld::QueryBatch::QueryBatch(PhysicsWorld& world) : impl_(*world.impl_) {
    ++impl_.batchDepth;
}

PhysicsWorld::QueryBatch::~QueryBatch() {
    // Only the end of the outermost batch clears the mark, so a nested one leaves the placement in
    // force for the batch around it.
    if (--impl_.batchDepth == 0) impl_.batchSynced = 0;
}

void PhysicsWorld::SyncTransforms() {
    impl_->syncAll(true);
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->count();
}

void PhysicsWorld::DebugDraw(const LineSink& line) {
    impl_->syncAll();
    impl_->debugDraw(line);
}

int64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

void PhysicsWorld::afterFixedStep() {
    // Must come before updateTriggers, so that overlaps are judged from where the objects stand
    // after this step.
    impl_->syncAll(true);
    impl_->updateTriggers();
    ++impl_->steps;
}

void PhysicsWorld::add(Collider& c) {
    impl_->add(c);
}

void PhysicsWorld::remove(Collider& c) {
    impl_->remove(c);
}

}  // namespace tl
