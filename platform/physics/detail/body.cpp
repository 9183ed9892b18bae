#include "platform/physics/detail/body.h"

#include <cstring>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace tl::detail {

namespace {

// Bit equality: cheaper than float compares, and a value that changes only in its
// bits (0 and -0) just costs one extra placement.
bool Same(const Body::Link& l, const Transform* t) {
    return l.transform == t && std::memcmp(&l.position, &t->localPosition, sizeof(Vec3)) == 0 &&
           std::memcmp(&l.rotation, &t->localRotation, sizeof(Quat)) == 0 &&
           std::memcmp(&l.scale, &t->localScale, sizeof(Vec3)) == 0;
}

}  // namespace

bool Body::chainChanged() const {
    size_t i = 0;
    for (const Transform* t = transform; t; t = t->parent(), ++i)
        if (i >= chain.size() || !Same(chain[i], t)) return true;
    return i != chain.size();
}

void Body::snapshotChain() {
    chain.clear();
    for (const Transform* t = transform; t; t = t->parent())
        chain.push_back({t, t->localPosition, t->localRotation, t->localScale});
}

Vec3 Body::worldFrontNormal(int triangle) const {
    if (!shape || !shape->isMesh()) return Vec3(0.0f);
    return rotation * shape->frontNormal(triangle);
}

bool Body::worldTriangle(int triangle, Vec3 corners[3]) const {
    if (!shape || !shape->triangle(triangle, corners)) return false;
    for (int k = 0; k < 3; ++k) corners[k] = toWorld(corners[k]);
    return true;
}

}  // namespace tl::detail
