// A collider's entry in the Bullet world: its collision object, the shape built
// for it and the version of its transform's placement it was last placed from.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

#include "platform/core/transform.h"
#include "platform/physics/detail/shape.h"
#include "platform/physics/detail/shape_desc.h"

namespace tl {
class Collider;
}  // namespace tl

namespace tl::detail {

// What every sync reads comes first, together; Bullet's object, which a sync of an
// unmoved collider never touches, comes last.
struct Body {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's, kept to save a call per check
    uint32_t placedAt = 0;                 // the transform's placement version when last placed
    Vec3 placedCenter{0.0f};               // the collider's center when last placed
    int seenLayer = -1;                    // what queries filter on, as of the last look
    bool built = false;                    // a shape (possibly none) was made from desc and scale
    bool inWorld = false;                  // the object is in Bullet's world
    // A trigger without a body of its own is searched for by hand (the bodies are
    // few and it is one of many fish): it is placed, but its box in the broadphase
    // is left where it was until it turns solid or gets a body.
    bool boxStale = false;
    // Whether the object has a rigid body or a controller, as of its components'
    // version hasBodyFor (the trigger pairs search asks every step).
    mutable bool hasBodyKnown = false;
    mutable bool hasBody = false;
    mutable uint32_t hasBodyFor = 0;
    Vec3 scale{1.0f};
    ShapeDesc desc;
    uint64_t id = 0;
    Vec3 origin{0.0f};
    Quat rotation{1, 0, 0, 0};
    std::unique_ptr<Shape> shape;
    btDbvtNode* leaf = nullptr;  // in the world's tree of solids, while it is one
    int slot = -1;               // in the world's flat list of solids, the same
    btCollisionObject object;

    /// Whether the object has a rigid body or a controller; worked out again only
    /// when its components have changed.
    bool hasBodyNow() const;
    /// A trigger the pairs search finds by hand rather than through the broadphase.
    bool loose() const;

    /// True when the object or one above it may have moved since it was last placed.
    bool moved() const { return transform->placementVersion() != placedAt; }

    Vec3 toLocal(const Vec3& world) const { return glm::inverse(rotation) * (world - origin); }
    Vec3 toWorld(const Vec3& local) const { return origin + rotation * local; }
    /// World front normal of a mesh triangle; zero for primitives or unknown triangles.
    Vec3 worldFrontNormal(int triangle) const;
    bool worldTriangle(int triangle, Vec3 corners[3]) const;
};

}  // namespace tl::detail
