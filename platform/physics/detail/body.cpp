#include "platform/physics/detail/body.h"

#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace tl::detail {

bool Body::chainChanged() const {
    size_t i = 0;
    for (const Transform* t = &collider->transform(); t; t = t->parent(), ++i) {
        if (i >= chain.size()) return true;
        const Link& l = chain[i];
        if (l.transform != t || l.position != t->localPosition || l.rotation != t->localRotation ||
            l.scale != t->localScale)
            return true;
    }
    return i != chain.size();
}

void Body::snapshotChain() {
    chain.clear();
    for (const Transform* t = &collider->transform(); t; t = t->parent())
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
