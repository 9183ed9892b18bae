/*
 * Turns a collider description and a scale into a shape that Bullet can collide with and the
 * queries can measure. Boxes, spheres and capsules work the scale into their dimensions once and
 * answer distances and rays by formula, while triangle shapes share an unscaled tree and apply
 * their own scale as they are asked. Callers check isMesh() first, because each sort gives only
 * fixed, empty answers to the questions meant for the other. Points and directions are in shape
 * space, so callers undo the body's position and rotation beforehand.
 */
#include "platform/physics/detail/shape.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/detail/convert.h"
#include "platform/physics/detail/geometry.h"
#include "platform/physics/detail/grid_ray.h"
#include "platform/physics/detail/triangle_trees.h"

namespace tl::detail {
namespace {

// The least half extent or radius, so that a zero size or a zero scale still gives a shape with
// some volume.
constexpr float kMinExtent = 1e-4f;
// Bullet rounds box edges by its margin (0.04 by default), which shows as a
// sweep stopping early at an edge; a millimetre keeps GJK happy and edges sharp.
constexpr float kBoxMargin = 0.001f;

float MaxOf(float a, float b) {
    return std::max(a, b);
}

class PrimitiveShape final : public Shape {
public:
    PrimitiveShape(const ShapeDesc& d, const Vec3& scale) : kind_(d.kind) {
        // These shapes are symmetric about their centre, so a mirroring scale changes nothing and
        // only its size matters.
        const Vec3 s = glm::abs(scale);
        switch (d.kind) {
            case ShapeKind::Box: {
                // size is the whole box, hence the half: a side of 2 at scale -3 gives a half
                // extent of 3.
                half_ = glm::max(glm::abs(d.size) * s * 0.5f, Vec3(kMinExtent));
                auto box = std::make_unique<btBoxShape>(ToBt(half_));
                const float smallest = std::min(half_.x, std::min(half_.y, half_.z));
                // Bullet takes the margin out of the half extents, so it has to stay below the
                // smallest of them. At the least half extent of 0.0001 it becomes 0.00005.
                box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
                shape_ = std::move(box);
                break;
            }
            case ShapeKind::Sphere:
                // The largest axis scale is used so that the sphere stays round: radius 0.5 at
                // scale (1, 2, 3) becomes 1.5.
                radius_ = std::max(std::fabs(d.radius) * MaxOf(s.x, MaxOf(s.y, s.z)), kMinExtent);
                shape_ = std::make_unique<btSphereShape>(radius_);
                break;
            default: {  // capsule
                axis_ = std::clamp(d.axis, 0, 2);
                // The two axes across the capsule; for axis 1 they are 2 and 0. The larger of
                // their scales sets the radius, and the capsule's own axis scales only its length.
                const int u = (axis_ + 1) % 3, v = (axis_ + 2) % 3;
                radius_ = std::max(std::fabs(d.radius) * MaxOf(s[u], s[v]), kMinExtent);
                const float whole = std::fabs(d.height) * s[axis_];
                // The caps are taken off the whole length. Length 2 with radius 0.5 leaves a half
                // segment of 0.5; length 0.6 would leave less than nothing, so it is held at 0 and
                // the capsule becomes a sphere.
                halfSegment_ = std::max(whole - 2 * radius_, 0.0f) * 0.5f;
                const float cylinder = 2 * halfSegment_;
                if (axis_ == 0)
                    shape_ = std::make_unique<btCapsuleShapeX>(radius_, cylinder);
                else if (axis_ == 2)
                    shape_ = std::make_unique<btCapsuleShapeZ>(radius_, cylinder);
                else
                    shape_ = std::make_unique<btCapsuleShape>(radius_, cylinder);
            }
        }
    }

    btCollisionShape& bullet() override { return *shape_; }
    float signedDistance(const Vec3& p) const override {
        if (kind_ == ShapeKind::Box) return BoxDistance(p, half_);
        if (kind_ == ShapeKind::Sphere) return glm::length(p) - radius_;
        return CapsuleDistance(p, axis_, halfSegment_, radius_);
    }
    bool raycast(const Vec3& o, const Vec3& dir, float& t, Vec3& n) const override {
        if (kind_ == ShapeKind::Box) return RayBox(o, dir, half_, t, n);
        if (kind_ == ShapeKind::Sphere) return RaySphere(o, dir, radius_, t, n);
        return RayCapsule(o, dir, axis_, halfSegment_, radius_, t, n);
    }
    void trianglesAlong(const Vec3&, const Vec3&, float, btTriangleCallback&) override {}
    bool triangle(int, Vec3[3]) const override { return false; }
    Vec3 frontNormal(int) const override { return Vec3(0.0f); }

private:
    ShapeKind kind_;
    std::unique_ptr<btConvexShape> shape_;
    Vec3 half_{0.0f};
    float radius_ = 0;
    float halfSegment_ = 0;
    int axis_ = 1;
};

// A shared tree of triangles seen at this shape's scale.
class TriangleShape final : public Shape {
public:
    TriangleShape(std::shared_ptr<const TriangleTree> tree, const Vec3& scale)
        : tree_(std::move(tree)), scale_(scale) {
        // At scale 1 the shared tree is used directly, which also lets trianglesAlong() take its
        // quicker walk.
        if (scale_ != Vec3(1.0f))
            scaled_ =
                std::make_unique<btScaledBvhTriangleMeshShape>(tree_->bvh.get(), ToBt(scale_));
    }

    btCollisionShape& bullet() override {
        return scaled_ ? static_cast<btCollisionShape&>(*scaled_) : *tree_->bvh;
    }
    bool isMesh() const override { return true; }
    float signedDistance(const Vec3&) const override { return 1.0f; }
    bool raycast(const Vec3&, const Vec3&, float&, Vec3&) const override { return false; }
    void trianglesAlong(const Vec3& from, const Vec3& to, float extent,
                        btTriangleCallback& callback) override {
        const btVector3 e(extent, extent, extent);
        if (!scaled_) {
            // The tree walk along the sweep visits far fewer nodes than a box query.
            tree_->bvh->performConvexcast(&callback, ToBt(from), ToBt(to), -e, e);
            return;
        }
        // The direction may be negative on some axes, so the corners are sorted before the box is
        // grown. A slanting sweep gets triangles far from its path too, and the callback has to
        // reject those itself.
        scaled_->processAllTriangles(&callback, ToBt(glm::min(from, to)) - e,
                                     ToBt(glm::max(from, to)) + e);
    }
    // Corners are stored three to a triangle, so triangle 5 reads indices 15, 16 and 17. Bad
    // triangle or vertex numbers give false, possibly with some corners already written.
    bool triangle(int index, Vec3 corners[3]) const override {
        if (index < 0 || index >= tree_->triangles()) return false;
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = tree_->indices[static_cast<size_t>(index) * 3 + k];
            if (v >= tree_->positions.size()) return false;
            corners[k] = tree_->positions[v] * scale_;
        }
        return true;
    }
    MeshRay raycastMesh(const Vec3& o, const Vec3& dir, float maxT, float& t,
                        int& triangle) const override {
        // The grid is walked unscaled; a mirroring scale turns the triangles' fronts
        // round, which only Bullet's walk (and the back-face test after it) handles.
        const HeightGrid& grid = tree_->grid;
        if (!grid.points || !(scale_.x > 0 && scale_.y > 0 && scale_.z > 0))
            return MeshRay::Unanswered;
        // Dividing both origin and direction by the scale leaves t unchanged, so maxT and the
        // result need no conversion. At scale 2, a ray from height 10 straight down becomes height
        // 5 at speed 0.5 and still meets the ground at t = 10.
        return GridRaycast(grid, o / scale_, dir / scale_, maxT, t, triangle) ? MeshRay::Hit
                                                                              : MeshRay::Miss;
    }
    Vec3 frontNormal(int index) const override {
        Vec3 c[3];
        if (!triangle(index, c)) return Vec3(0.0f);
        // Taken from the scaled corners, so the normal is right under uneven scales as well.
        Vec3 n = glm::cross(c[1] - c[0], c[2] - c[0]);
        const float len = glm::length(n);
        if (len < 1e-12f) return Vec3(0.0f);
        // A mirroring scale turns the winding round; the front stays the front.
        if (scale_.x * scale_.y * scale_.z < 0) n = -n;
        return n / len;
    }

private:
    // Bullet reads the shared tree without changing it; the scale is this shape's.
    std::shared_ptr<const TriangleTree> tree_;
    Vec3 scale_;
    // Bullet's wrapper holds a plain pointer into the tree, so it is declared after tree_ and
    // destroyed before it.
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaled_;
};

}  // namespace

// Null means there is nothing to collide with, either because the kind is None or because the
// source gave no tree; callers have to check for it.
std::unique_ptr<Shape> BuildShape(const ShapeDesc& d, const Vec3& scale, TriangleTrees& trees) {
    switch (d.kind) {
        case ShapeKind::None:
            return nullptr;
        case ShapeKind::Box:
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return std::make_unique<PrimitiveShape>(d, scale);
        case ShapeKind::Mesh:
        case ShapeKind::Heightfield: {
            auto tree = d.kind == ShapeKind::Mesh ? trees.of(d.mesh) : trees.of(d.heightfield);
            if (!tree) return nullptr;
            return std::make_unique<TriangleShape>(std::move(tree), scale);
        }
    }
    return nullptr;
}

}  // namespace tl::detail
