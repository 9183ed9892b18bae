// What every query and contact test agrees on: which bodies a filter lets
// through, and how mesh back faces and normals are judged.
#pragma once

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/detail/body.h"
#include "platform/physics/detail/convert.h"
#include "platform/physics/detail/world_impl.h"

namespace tl::detail {

inline Body* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}

inline int LayerOf(const Collider& c) {
    return std::clamp(c.layer(), 0, 31);
}

inline bool Accepts(const Filter& f, const Body* b) {
    if (!b || !b->inWorld || b->collider->isTrigger || b->collider == f.ignore) return false;
    return (f.layerMask >> LayerOf(*b->collider)) & 1u;
}

inline bool Accepts(const Filter& f, const btBroadphaseProxy* proxy) {
    return Accepts(f, BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
}

inline Vec3 WorldNormal(const Body& b, const btVector3& n, bool inWorld) {
    Vec3 v = inWorld ? ToGlm(n) : b.rotation * ToGlm(n);
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : Vec3(0, 1, 0);
}

// A mesh triangle seen from behind is not there.
inline bool BackFacing(const Body& b, const btCollisionWorld::LocalShapeInfo* info,
                       const Vec3& dir) {
    if (!b.shape->isMesh() || !info) return false;
    const Vec3 front = b.worldFrontNormal(info->m_triangleIndex);
    return glm::dot(front, dir) >= 0.0f;
}

}  // namespace tl::detail
