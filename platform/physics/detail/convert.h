// glm and Bullet vectors, both ways. Bullet is built in single precision here, so
// these are plain copies.
#pragma once

#include <btBulletCollisionCommon.h>

#include "platform/core/math.h"

namespace tl::detail {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace tl::detail
