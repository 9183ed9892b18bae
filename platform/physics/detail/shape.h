// Bullet shapes built from a ShapeDesc at a given scale, with the little geometry
// the queries need to judge hits: distances for primitives, triangles for meshes.
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/detail/shape_desc.h"

namespace tl::detail {

class TriangleTrees;

class Shape {
public:
    virtual ~Shape() = default;
    virtual btCollisionShape& bullet() = 0;
    virtual bool isMesh() const { return false; }
    /// Primitives: signed distance from a point in shape space to the surface.
    virtual float signedDistance(const Vec3& p) const = 0;
    /// Primitives: exact ray test in shape space (unit dir); false for meshes.
    virtual bool raycast(const Vec3& o, const Vec3& dir, float& t, Vec3& n) const = 0;
    /// Meshes: calls back with the triangles (shape space) that a box of half size
    /// `extent` may meet moving from `from` to `to`. Nothing for primitives.
    virtual void trianglesAlong(const Vec3& from, const Vec3& to, float extent,
                                btTriangleCallback& callback) = 0;
    /// Meshes: corners of a triangle in shape space (scale applied); false if none.
    virtual bool triangle(int index, Vec3 corners[3]) const = 0;
    /// Meshes: unit normal of a triangle's front (counter-clockwise) side, in shape
    /// space; zero for a degenerate or unknown triangle.
    virtual Vec3 frontNormal(int index) const = 0;

    enum class MeshRay { Unanswered, Miss, Hit };
    /// Meshes that answer a ray themselves (a heightfield's grid): the nearest front
    /// side met closer than maxT, in shape space (dir of unit length). Unanswered
    /// leaves the ray to Bullet's triangle walk.
    virtual MeshRay raycastMesh(const Vec3& o, const Vec3& dir, float maxT, float& t,
                                int& triangle) const {
        (void)o, (void)dir, (void)maxT, (void)t, (void)triangle;
        return MeshRay::Unanswered;
    }
};

/// Null when the description holds nothing to collide with (no mesh, no triangles).
/// Meshes and heightfields take their triangles' tree from trees, which keeps it for
/// the next shape of the same source.
std::unique_ptr<Shape> BuildShape(const ShapeDesc& desc, const Vec3& scale, TriangleTrees& trees);

}  // namespace tl::detail
