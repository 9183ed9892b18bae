// A mesh's or heightfield's tree is built once for its source and shared by every
// shape made from it, at any scale; a level loaded again builds none.
#include "platform/physics/detail/triangle_trees.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/detail/shape.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics.h"
#include "tests/platform/physics/physics_fixture.h"

namespace tl {
namespace {

using detail::ShapeDesc;
using detail::ShapeKind;
using detail::TriangleTrees;

ShapeDesc MeshDesc(std::shared_ptr<const MeshData> mesh) {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.mesh = std::move(mesh);
    return d;
}

std::shared_ptr<const MeshData> Quad(float y) {
    return std::make_shared<MeshData>(test::UpQuad({-1, y, -1}, {-1, y, 1}, {1, y, 1}, {1, y, -1}));
}

// The tree a shape's Bullet shape reads, through the scaled wrapper if any.
const btCollisionShape* TreeOf(detail::Shape& s) {
    btCollisionShape& b = s.bullet();
    if (auto* scaled = dynamic_cast<btScaledBvhTriangleMeshShape*>(&b))
        return scaled->getChildShape();
    return &b;
}

TEST(TriangleTreesTest, SharesOneTreePerSourceAtAnyScale) {
    TriangleTrees trees;
    const auto mesh = Quad(2);
    const auto once = detail::BuildShape(MeshDesc(mesh), Vec3(1), trees);
    const auto again = detail::BuildShape(MeshDesc(mesh), Vec3(1), trees);
    const auto scaled = detail::BuildShape(MeshDesc(mesh), Vec3(3, 0.5f, 3), trees);
    ASSERT_TRUE(once && again && scaled);
    EXPECT_EQ(trees.size(), 1u);
    EXPECT_EQ(TreeOf(*once), TreeOf(*again));
    EXPECT_EQ(TreeOf(*once), TreeOf(*scaled));
    // Each shape sees the shared triangles at its own scale.
    Vec3 a[3], b[3];
    ASSERT_TRUE(once->triangle(0, a));
    ASSERT_TRUE(scaled->triangle(0, b));
    EXPECT_FLOAT_EQ(a[0].y, 2.0f);
    EXPECT_FLOAT_EQ(b[0].y, 1.0f);
    EXPECT_FLOAT_EQ(b[0].x, 3 * a[0].x);
}

TEST(TriangleTreesTest, EqualDataOfAnotherSourceBuildsItsOwn) {
    TriangleTrees trees;
    const auto first = Quad(0), second = Quad(0);
    const auto a = detail::BuildShape(MeshDesc(first), Vec3(1), trees);
    const auto b = detail::BuildShape(MeshDesc(second), Vec3(1), trees);
    ASSERT_TRUE(a && b);
    EXPECT_NE(TreeOf(*a), TreeOf(*b));
    EXPECT_EQ(trees.size(), 2u);
}

TEST(TriangleTreesTest, AGoneSourceIsNotAnsweredFor) {
    TriangleTrees trees;
    auto mesh = Quad(0);
    auto shape = detail::BuildShape(MeshDesc(mesh), Vec3(1), trees);
    ASSERT_TRUE(shape);
    mesh.reset();
    // The shape keeps its tree; the trees keep nothing for the gone source.
    EXPECT_EQ(trees.size(), 0u);
    Vec3 c[3];
    ASSERT_TRUE(shape->triangle(0, c));
    EXPECT_FLOAT_EQ(c[0].y, 0.0f);
    // New data, wherever it lands, gets a tree of its own triangles.
    for (int i = 0; i < 8; ++i) {
        const auto next = Quad(5.0f + i);
        const auto s = detail::BuildShape(MeshDesc(next), Vec3(1), trees);
        ASSERT_TRUE(s);
        EXPECT_NE(TreeOf(*s), TreeOf(*shape));
        ASSERT_TRUE(s->triangle(0, c));
        EXPECT_FLOAT_EQ(c[0].y, 5.0f + i);
    }
}

TEST(TriangleTreesTest, NoTrianglesNoShape) {
    TriangleTrees trees;
    EXPECT_EQ(detail::BuildShape(MeshDesc(std::make_shared<MeshData>()), Vec3(1), trees), nullptr);
    ShapeDesc field;
    field.kind = ShapeKind::Heightfield;
    field.heightfield = std::make_shared<Heightfield>();
    EXPECT_EQ(detail::BuildShape(field, Vec3(1), trees), nullptr);
    EXPECT_EQ(trees.size(), 0u);
}

// As a level loaded twice: the ground's collider goes with its scene and comes back
// with the same heightfield.
TEST(TriangleTreesTest, AGroundLoadedAgainReusesItsTree) {
    Engine engine;
    const std::shared_ptr<const Heightfield> field = test::BankField();
    const btCollisionShape* tree = nullptr;
    for (int load = 0; load < 2; ++load) {
        GameObject* go = engine.CreateObject("Ground");
        go->transform().setLocalPosition(test::kBankPosition);
        go->AddComponent<TerrainCollider>()->setHeightfield(field);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(engine, test::kBankPosition + Vec3(0, 50, 0), Vec3(0, -1, 0),
                                     hit, 100));
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
        detail::TriangleTrees& trees = engine.service<PhysicsWorld>().impl().trees();
        EXPECT_EQ(trees.size(), 1u) << "load " << load;
        const btCollisionShape* now = trees.of(field)->bvh.get();
        if (load == 0) tree = now;
        EXPECT_EQ(now, tree) << "load " << load;
        engine.Destroy(go);
        engine.purgeDestroyed();
    }
}

}  // namespace
}  // namespace tl
