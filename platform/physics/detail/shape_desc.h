// What a collider asks the world to build, in the collider's own unscaled terms.
// The world compares descriptions to know when a shape must be rebuilt, so this
// holds values only (and shared, immutable mesh data).
#pragma once

#include <memory>

#include "platform/content/heightfield.h"
#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

namespace tl::detail {

enum class ShapeKind { None, Box, Sphere, Capsule, Mesh, Heightfield };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::None;
    Vec3 size{1.0f};      // box: whole size
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: whole length, caps included
    int axis = 1;         // capsule: 0 x, 1 y, 2 z
    std::shared_ptr<const MeshData> mesh;
    std::shared_ptr<const Heightfield> heightfield;
    bool upright = false;  // keeps world axes whatever the object's rotation

    bool operator==(const ShapeDesc&) const = default;
};

}  // namespace tl::detail
