#include "platform/physics/detail/body.h"

#include <cstring>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace tl::detail {

namespace {

// Five words compared at once: this check runs for every collider before every
// query, and a call to memcmp per field was most of it. Bit equality: a value that
// changes only in its bits (0 and -0) just costs one extra placement.
static_assert(sizeof(Vec3) + sizeof(Quat) + sizeof(Vec3) == sizeof(Body::Link::bits));

void ReadPlacement(const Transform* t, uint64_t (&bits)[5]) {
    auto* out = reinterpret_cast<unsigned char*>(bits);
    std::memcpy(out, &t->localPosition, sizeof(Vec3));
    std::memcpy(out + sizeof(Vec3), &t->localRotation, sizeof(Quat));
    std::memcpy(out + sizeof(Vec3) + sizeof(Quat), &t->localScale, sizeof(Vec3));
}

bool Same(const Body::Link& l, const Transform* t) {
    if (l.transform != t) return false;
    uint64_t now[5];
    ReadPlacement(t, now);
    return ((l.bits[0] ^ now[0]) | (l.bits[1] ^ now[1]) | (l.bits[2] ^ now[2]) |
            (l.bits[3] ^ now[3]) | (l.bits[4] ^ now[4])) == 0;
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
    for (const Transform* t = transform; t; t = t->parent()) {
        Link& l = chain.emplace_back();
        l.transform = t;
        ReadPlacement(t, l.bits);
    }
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
