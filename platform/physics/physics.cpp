/*
 * Free functions that forward each call to the PhysicsWorld service of the engine they are given.
 * They keep no state of their own. The overloads taking a Ray, or no hit, unpack or fill in their
 * arguments and end in the full Raycast or SphereCast here, so each kind of query reaches the
 * world through one place.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"

namespace tl::Physics {

bool Raycast(Engine& e, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
             float maxDistance, int layerMask) {
    return e.service<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Raycast(Engine& e, const Vec3& origin, const Vec3& direction, float maxDistance,
             int layerMask) {
    // For callers who only need yes or no: the world still finds the nearest hit, and its details
    // are dropped here.
    RaycastHit ignored;
    return Raycast(e, origin, direction, ignored, maxDistance, layerMask);
}

bool Raycast(Engine& e, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(e, ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool SphereCast(Engine& e, const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                float maxDistance, int layerMask) {
    return e.service<PhysicsWorld>().SphereCast(origin, radius, direction, hit, maxDistance,
                                                layerMask);
}

bool SphereCast(Engine& e, const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                int layerMask) {
    return SphereCast(e, ray.origin, radius, ray.direction, hit, maxDistance, layerMask);
}

void IgnoreLayerCollision(Engine& e, int layerA, int layerB, bool ignore) {
    e.service<PhysicsWorld>().IgnoreLayerCollision(layerA, layerB, ignore);
}

void SyncTransforms(Engine& e) {
    e.service<PhysicsWorld>().SyncTransforms();
}

}  // namespace tl::Physics
