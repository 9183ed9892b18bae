// Bullet's trees over triangle meshes, built once for each source and shared by
// every shape made from it at any scale: the scene's grounds and meshes are the
// same data at every load of a level, and building a tree is the costly part of
// making its shape.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/heightfield.h"
#include "platform/core/math.h"
#include "platform/core/mesh_data.h"
#include "platform/physics/detail/grid_ray.h"

namespace tl::detail {

/// Unscaled triangles and the tree over them. The tree reads the triangles in
/// place, so they are its own copy and never move.
struct TriangleTree {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
    HeightGrid grid;  // heightfields only: points into positions
    btTriangleIndexVertexArray arrays;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;

    int triangles() const { return static_cast<int>(indices.size() / 3); }
};

class TriangleTrees {
public:
    /// The tree over the source's triangles, built at the first call for a source
    /// that is still alive; null when there are no triangles. A source is known by
    /// the object its pointer owns, held weakly: the trees neither keep a source
    /// alive nor answer for one that is gone (whose address a new one may take).
    std::shared_ptr<const TriangleTree> of(const std::shared_ptr<const MeshData>& mesh);
    std::shared_ptr<const TriangleTree> of(const std::shared_ptr<const Heightfield>& field);

    /// Trees kept for sources still alive.
    size_t size();

private:
    struct Entry {
        const void* source;
        std::weak_ptr<const void> alive;
        std::shared_ptr<const TriangleTree> tree;
    };
    void forgetGone();
    const Entry* find(const std::shared_ptr<const void>& source) const;
    std::shared_ptr<const TriangleTree> keep(const std::shared_ptr<const void>& source,
                                             std::shared_ptr<TriangleTree> tree);

    std::vector<Entry> entries_;  // a scene holds a handful of meshes
};

}  // namespace tl::detail
