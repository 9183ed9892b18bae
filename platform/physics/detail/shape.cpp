#include "platform/physics/detail/shape.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/detail/convert.h"
#include "platform/physics/detail/geometry.h"
#include "platform/physics/detail/grid_ray.h"

namespace tl::detail {
namespace {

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
        const Vec3 s = glm::abs(scale);
        switch (d.kind) {
            case ShapeKind::Box: {
                half_ = glm::max(glm::abs(d.size) * s * 0.5f, Vec3(kMinExtent));
                auto box = std::make_unique<btBoxShape>(ToBt(half_));
                const float smallest = std::min(half_.x, std::min(half_.y, half_.z));
                box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
                shape_ = std::move(box);
                break;
            }
            case ShapeKind::Sphere:
                radius_ = std::max(std::fabs(d.radius) * MaxOf(s.x, MaxOf(s.y, s.z)), kMinExtent);
                shape_ = std::make_unique<btSphereShape>(radius_);
                break;
            default: {  // capsule
                axis_ = std::clamp(d.axis, 0, 2);
                const int u = (axis_ + 1) % 3, v = (axis_ + 2) % 3;
                radius_ = std::max(std::fabs(d.radius) * MaxOf(s[u], s[v]), kMinExtent);
                const float whole = std::fabs(d.height) * s[axis_];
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

// Indexed triangles read in place (a MeshData) or built here (a heightfield).
class TriangleShape final : public Shape {
public:
    TriangleShape(std::shared_ptr<const MeshData> mesh, const Vec3& scale)
        : mesh_(std::move(mesh)), scale_(scale) {
        positions_ = mesh_->positions.data();
        indices_ = mesh_->indices.data();
        triangles_ = static_cast<int>(mesh_->triangleCount());
        vertexCount_ = static_cast<int>(mesh_->positions.size());
        build();
    }
    TriangleShape(const Heightfield& field, const Vec3& scale) : scale_(scale) {
        const int n = field.n;
        ownPositions_.reserve(static_cast<size_t>(n) * n);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const glm::vec2 xz = field.gridPoint(i, j);
                ownPositions_.emplace_back(xz.x, field.at(i, j), xz.y);
            }
        const auto un = static_cast<uint32_t>(n);
        ownIndices_.reserve(static_cast<size_t>(n - 1) * (n - 1) * 6);
        for (uint32_t j = 0; j + 1 < un; ++j)
            for (uint32_t i = 0; i + 1 < un; ++i) {
                // The same split and winding as the terrain mesh, so both agree.
                const uint32_t a = j * un + i, b = a + 1, c = a + un + 1, d = a + un;
                ownIndices_.insert(ownIndices_.end(), {a, d, c, a, c, b});
            }
        positions_ = ownPositions_.data();
        indices_ = ownIndices_.data();
        triangles_ = static_cast<int>(ownIndices_.size() / 3);
        vertexCount_ = static_cast<int>(ownPositions_.size());
        const auto [lowest, highest] = std::minmax_element(
            field.heights.begin(), field.heights.begin() + static_cast<long>(n) * n);
        const glm::vec2 corner = field.gridPoint(0, 0);
        grid_.points = positions_;
        grid_.n = n;
        grid_.x0 = corner.x;
        grid_.z0 = corner.y;
        grid_.cell = field.cellSize();
        grid_.lowest = *lowest;
        grid_.highest = *highest;
        build();
    }

    bool valid() const { return triangles_ > 0; }
    btCollisionShape& bullet() override {
        return scaled_ ? static_cast<btCollisionShape&>(*scaled_) : *bvh_;
    }
    bool isMesh() const override { return true; }
    float signedDistance(const Vec3&) const override { return 1.0f; }
    bool raycast(const Vec3&, const Vec3&, float&, Vec3&) const override { return false; }
    void trianglesAlong(const Vec3& from, const Vec3& to, float extent,
                        btTriangleCallback& callback) override {
        const btVector3 e(extent, extent, extent);
        if (!scaled_) {
            // The tree walk along the sweep visits far fewer nodes than a box query.
            bvh_->performConvexcast(&callback, ToBt(from), ToBt(to), -e, e);
            return;
        }
        scaled_->processAllTriangles(&callback, ToBt(glm::min(from, to)) - e,
                                     ToBt(glm::max(from, to)) + e);
    }
    bool triangle(int index, Vec3 corners[3]) const override {
        if (index < 0 || index >= triangles_) return false;
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = indices_[static_cast<size_t>(index) * 3 + k];
            if (v >= static_cast<uint32_t>(vertexCount_)) return false;
            corners[k] = positions_[v] * scale_;
        }
        return true;
    }
    MeshRay raycastMesh(const Vec3& o, const Vec3& dir, float maxT, float& t,
                        int& triangle) const override {
        // The grid is walked unscaled; a mirroring scale turns the triangles' fronts
        // round, which only Bullet's walk (and the back-face test after it) handles.
        if (!grid_.points || !(scale_.x > 0 && scale_.y > 0 && scale_.z > 0))
            return MeshRay::Unanswered;
        return GridRaycast(grid_, o / scale_, dir / scale_, maxT, t, triangle) ? MeshRay::Hit
                                                                               : MeshRay::Miss;
    }
    Vec3 frontNormal(int index) const override {
        Vec3 c[3];
        if (!triangle(index, c)) return Vec3(0.0f);
        Vec3 n = glm::cross(c[1] - c[0], c[2] - c[0]);
        const float len = glm::length(n);
        if (len < 1e-12f) return Vec3(0.0f);
        // A mirroring scale turns the winding round; the front stays the front.
        if (scale_.x * scale_.y * scale_.z < 0) n = -n;
        return n / len;
    }

private:
    void build() {
        if (triangles_ <= 0) return;
        btIndexedMesh part;
        part.m_numTriangles = triangles_;
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_);  // read only
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = vertexCount_;
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions_);
        part.m_vertexStride = sizeof(Vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        arrays_ = std::make_unique<btTriangleIndexVertexArray>();
        arrays_->addIndexedMesh(part, PHY_INTEGER);
        bvh_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true, true);
        if (scale_ != Vec3(1.0f))
            scaled_ = std::make_unique<btScaledBvhTriangleMeshShape>(bvh_.get(), ToBt(scale_));
    }

    std::shared_ptr<const MeshData> mesh_;
    std::vector<Vec3> ownPositions_;
    std::vector<uint32_t> ownIndices_;
    const Vec3* positions_ = nullptr;
    const uint32_t* indices_ = nullptr;
    int triangles_ = 0;
    int vertexCount_ = 0;
    Vec3 scale_;
    HeightGrid grid_;  // heightfields only
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> bvh_;
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaled_;
};

}  // namespace

std::unique_ptr<Shape> BuildShape(const ShapeDesc& d, const Vec3& scale) {
    switch (d.kind) {
        case ShapeKind::None:
            return nullptr;
        case ShapeKind::Box:
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return std::make_unique<PrimitiveShape>(d, scale);
        case ShapeKind::Mesh: {
            if (!d.mesh) return nullptr;
            auto s = std::make_unique<TriangleShape>(d.mesh, scale);
            return s->valid() ? std::move(s) : nullptr;
        }
        case ShapeKind::Heightfield: {
            if (!d.heightfield || d.heightfield->n < 2 ||
                d.heightfield->heights.size() <
                    static_cast<size_t>(d.heightfield->n) * d.heightfield->n)
                return nullptr;
            auto s = std::make_unique<TriangleShape>(*d.heightfield, scale);
            return s->valid() ? std::move(s) : nullptr;
        }
    }
    return nullptr;
}

}  // namespace tl::detail
