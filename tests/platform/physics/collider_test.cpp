// Colliders follow their objects: moving, turning, scaling, re-parenting,
// switching off and on, and shapes whose settings change after they were added.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "platform/content/meshes.h"
#include "platform/core/registry.h"
#include "platform/physics/detail/shape_desc.h"
#include "tests/platform/physics/physics_fixture.h"

namespace tl::test {
namespace {

const Vec3 kDown(0, -1, 0);

// Height of the first surface under (x, z), or NaN when nothing is there.
float SurfaceAt(Engine& e, float x, float z, int mask = Physics::AllLayers) {
    RaycastHit hit;
    // NaN fails every EXPECT_NEAR, so a missing surface cannot pass for a height. The ray covers y
    // 50 down to -50, and starting above the shapes it meets their top first.
    if (!Physics::Raycast(e, {x, 50, z}, kDown, hit, 100, mask)) return NAN;
    return hit.point.y;
}

// A unit box with its centre at y 1, so its top is at 1.5 until a test changes it. The engine owns
// the object and the collider; the two pointers are good only as long as it keeps them.
class FollowTest : public ::testing::Test {
protected:
    FollowTest() {
        block = engine.CreateObject("Block");
        block->transform().setLocalPosition({0, 1, 0});
        collider = block->AddComponent<BoxCollider>();
    }
    Engine engine;
    GameObject* block;
    BoxCollider* collider;
};

// No frame runs between the move and the query: the query itself has to bring the collider to its
// object's place.
TEST_F(FollowTest, MovesWithItsObjectBetweenQueries) {
    EXPECT_NEAR(SurfaceAt(engine, 0, 0), 1.5f, 1e-3f);
    block->transform().setPosition({3, 2, 0});
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, 0, 0)));
    EXPECT_NEAR(SurfaceAt(engine, 3, 0), 2.5f, 1e-3f);
}

// A batch places colliders at its first query only, as it promises; the queries
// after it see the world again, nested batches included.
TEST_F(FollowTest, AQueryBatchPlacesCollidersOnceAtItsStart) {
    // The batch lasts as long as the QueryBatch object, so the braces below decide which moves the
    // queries see.
    PhysicsWorld& world = engine.service<PhysicsWorld>();
    {
        PhysicsWorld::QueryBatch outer(world);
        block->transform().setPosition({3, 2, 0});  // before the first query: seen
        EXPECT_NEAR(SurfaceAt(engine, 3, 0), 2.5f, 1e-3f);
        {
            // Opening a batch inside another neither places colliders again nor, when it closes,
            // ends the outer one.
            PhysicsWorld::QueryBatch inner(world);
            block->transform().setPosition({-3, 1, 0});
            EXPECT_NEAR(SurfaceAt(engine, 3, 0), 2.5f, 1e-3f) << "placed at the batch's start";
        }
        EXPECT_TRUE(std::isnan(SurfaceAt(engine, -3, 0))) << "still inside the outer batch";
        world.SyncTransforms();  // asked for: placed even inside a batch
        EXPECT_NEAR(SurfaceAt(engine, -3, 0), 1.5f, 1e-3f);
        // Moved while the batch is still open and left for the first query after it, which must
        // find the block here and not at x -3.
        block->transform().setPosition({6, 1, 0});
    }
    EXPECT_NEAR(SurfaceAt(engine, 6, 0), 1.5f, 1e-3f);
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, -3, 0)));
}

TEST_F(FollowTest, FollowsItsParent) {
    GameObject* holder = engine.CreateObject("Holder");
    block->transform().SetParent(&holder->transform());
    holder->transform().setLocalPosition({-4, 0, 0});
    EXPECT_NEAR(SurfaceAt(engine, -4, 0), 1.5f, 1e-3f);
    // The block sits at local y 1 with half a unit above it, so its top becomes 2 * 1.5 = 3.
    holder->transform().setLocalScale({1, 2, 1});  // the child's world height doubles
    EXPECT_NEAR(SurfaceAt(engine, -4, 0), 3.0f, 1e-3f);
    // Keeping its place means taking over the holder's scale as well: centre at y 2, height 2, top
    // still at 3. The holder's next move must then have no effect.
    block->transform().SetParent(nullptr);  // stays where it is in the world
    holder->transform().setLocalPosition({10, 0, 0});
    EXPECT_NEAR(SurfaceAt(engine, -4, 0), 3.0f, 1e-3f);
}

// Only a move above the collider marks it; every such move is seen, however many
// come between two queries and whichever level they touch.
TEST_F(FollowTest, FollowsEveryLevelAboveItMovedBetweenQueries) {
    // Top holds mid, and mid holds the block. The block's own locals stay untouched from here on,
    // so whatever its collider learns comes from above.
    GameObject* top = engine.CreateObject("Top");
    GameObject* mid = engine.CreateObject("Mid", &top->transform());
    block->transform().SetParent(&mid->transform());
    EXPECT_NEAR(SurfaceAt(engine, 0, 0), 1.5f, 1e-3f);
    top->transform().setLocalPosition({5, 0, 0});
    // A second move before any query: the collider must end at x 8, not at 5 and not at the sum of
    // both.
    top->transform().setLocalPosition({8, 0, 0});
    EXPECT_NEAR(SurfaceAt(engine, 8, 0), 1.5f, 1e-3f);
    mid->transform().setLocalPosition({0, 2, 0});
    EXPECT_NEAR(SurfaceAt(engine, 8, 0), 3.5f, 1e-3f);
    // The false drops the old world place instead of keeping it: top's x 8 is gone, and mid's
    // local y 2 puts the block's top at 2 + 1.5 = 3.5 over x 0.
    mid->transform().SetParent(nullptr, false);  // its locals now place it in the world
    EXPECT_NEAR(SurfaceAt(engine, 0, 0), 3.5f, 1e-3f);
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, 8, 0)));
}

// Queries leave triggers where they were last placed, as they never meet them; one
// made solid again is met where its object is now, not where it was.
TEST_F(FollowTest, ATriggerMadeSolidIsMetWhereItIsNow) {
    collider->isTrigger = true;
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, 0, 0)));
    // Moved while a trigger, which gives the collider an outdated place to be met at if turning
    // solid did not place it again.
    block->transform().setPosition({4, 1, 0});
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, 4, 0)));
    collider->isTrigger = false;
    EXPECT_NEAR(SurfaceAt(engine, 4, 0), 1.5f, 1e-3f);
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, 0, 0)));
}

TEST_F(FollowTest, ScaleRotationAndCentreShapeTheBox) {
    collider->size = {2, 1, 1};
    collider->center = {0, 0.5f, 0};
    block->transform().setLocalScale({1, 3, 1});
    // centre is scaled too: top at 1 + 3 * (0.5 + 0.5)
    EXPECT_NEAR(SurfaceAt(engine, 0.9f, 0), 4.0f, 1e-3f);
    // The half width along x was 1 and is now 0.5, so x 0.9 misses; along z it is the other way
    // round, so z 0.9 hits. The height does not change in a turn about y.
    block->transform().setEulerAngles({0, 90, 0});  // the long side now runs along z
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, 0.9f, 0)));
    EXPECT_NEAR(SurfaceAt(engine, 0, 0.9f), 4.0f, 1e-3f);
}

TEST_F(FollowTest, LeavesTheWorldWhileOffAndComesBack) {
    // The two ways a collider can go off, by itself or with its object; both must have the same
    // effect.
    struct Toggle {
        std::string name;
        std::function<void(GameObject&, bool)> set;
    };
    const Toggle toggles[] = {
        {"component", [](GameObject& g, bool on) { g.GetComponent<Collider>()->setEnabled(on); }},
        {"object", [](GameObject& g, bool on) { g.SetActive(on); }},
    };
    PhysicsWorld& world = engine.service<PhysicsWorld>();
    // Both rounds use the same block, so the second also shows that the first one put it back in
    // full.
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.name);
        t.set(*block, false);
        EXPECT_FALSE(collider->registered());
        EXPECT_EQ(world.colliderCount(), 0u);
        EXPECT_TRUE(std::isnan(SurfaceAt(engine, 0, 0)));
        // A collider outside the world has no place there, so its bounds are empty rather than the
        // last ones it had.
        EXPECT_TRUE(collider->bounds().empty());
        t.set(*block, true);
        EXPECT_TRUE(collider->registered());
        EXPECT_NEAR(SurfaceAt(engine, 0, 0), 1.5f, 1e-3f);
    }
}

TEST_F(FollowTest, DestroyedObjectIsGoneAtOnce) {
    engine.Destroy(block);
    // The checks come after a full frame, and from here on block and collider are not touched:
    // they belong to the destroyed object.
    engine.frames(1);
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, 0, 0)));
    EXPECT_EQ(engine.service<PhysicsWorld>().colliderCount(), 0u);
}

TEST_F(FollowTest, LayerIsReadFromTheObject) {
    EXPECT_FALSE(std::isnan(SurfaceAt(engine, 0, 0, 1 << 0)));
    // Only the field changes; the collider is not added again, so the layer has to be picked up by
    // the next query.
    block->layer = 10;
    EXPECT_EQ(collider->layer(), 10);
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, 0, 0, 1 << 0)));
    EXPECT_FALSE(std::isnan(SurfaceAt(engine, 0, 0, 1 << 10)));
}

TEST_F(FollowTest, DebugDrawOutlinesTheBoxWhereItIs) {
    block->transform().setLocalPosition({5, 1, 0});
    int lines = 0;
    Bounds seen;
    // Every line's two ends are gathered into one box, which must match the collider without
    // depending on the order or number of the lines.
    engine.service<PhysicsWorld>().DebugDraw([&](const Vec3& a, const Vec3& b, const Color&) {
        ++lines;
        seen.include(a);
        seen.include(b);
    });
    // A box has 12 edges; more lines are allowed.
    EXPECT_GE(lines, 12);
    // The centre at x 5 less half the width of 1. The block was moved just before, with no query
    // in between, so drawing has to place it by itself.
    EXPECT_NEAR(seen.min.x, 4.5f, 1e-2f);
    EXPECT_NEAR(seen.max.y, 1.5f, 1e-2f);
}

TEST_F(FollowTest, BoundsFollowTheShape) {
    // Around the centre at y 1 a side of 2 reaches from 0 to 2, and from -1 to 1 in x. The bounds
    // are asked for straight after the change, without a query to refresh them.
    collider->size = {2, 2, 2};
    const Bounds b = collider->bounds();
    EXPECT_NEAR(b.min.y, 0, 1e-2f);
    EXPECT_NEAR(b.max.y, 2, 1e-2f);
    EXPECT_NEAR(b.max.x, 1, 1e-2f);
}

struct ShapeCase {
    std::string name;
    // Called once the object has its place and scale, so the shape is made at that scale from the
    // start.
    std::function<void(GameObject&)> add;
    Vec3 scale;
    float top;  // surface height above the object's origin at (0.1, 0.1)
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// The ray goes down at (0.1, 0.1) and not through the middle, so a round top is lower than a flat
// one there and a sphere cannot pass for a box.
TEST_P(ShapeTest, TopSurfaceWhereTheShapeSaysAtThatScale) {
    const ShapeCase& c = GetParam();
    Engine engine;
    GameObject* go = engine.CreateObject("Shape");
    go->transform().setLocalPosition({0, 1, 0});
    go->transform().setLocalScale(c.scale);
    c.add(*go);
    const float y = SurfaceAt(engine, 0.1f, 0.1f);
    ASSERT_FALSE(std::isnan(y));
    // The object stands at y 1, and the expected heights count from its origin.
    EXPECT_NEAR(y - 1, c.top, 1e-3f);
}

// Heights of the round tops over (0.1, 0.1).
float Dome(float radius, float off2) {
    // off2 is the squared distance from the top of the dome, seen from above. At (0.1, 0.1) it is
    // 0.01 + 0.01 = 0.02, so a radius of 1 gives the root of 0.98, about 0.99.
    return std::sqrt(radius * radius - off2);
}

// Tops follow from half the height times the scale: a box 2 high is 1 above its centre, and 2 when
// stretched twice. A sphere stays round under an uneven scale and takes the largest factor, so a
// radius of 1 at {3, 1, 1} is expected to act as 3.
std::vector<ShapeCase> ShapeCases() {
    return {
        {"Box",
         [](GameObject& g) {
             g.AddComponent<BoxCollider>()->size = {1, 2, 1};
         },
         {1, 1, 1},
         1},
        {"BoxScaled",
         [](GameObject& g) {
             g.AddComponent<BoxCollider>()->size = {1, 2, 1};
         },
         {1, 2, 1},
         2},
        {"BoxMirrored",
         [](GameObject& g) {
             // The scale has a negative x; the box must keep its size and not turn inside out or
             // vanish.
             g.AddComponent<BoxCollider>()->size = {1, 2, 1};
         },
         {-1, 1, 1},
         1},
        {"Sphere",
         [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 1; },
         {1, 1, 1},
         Dome(1, 0.02f)},
        {"SphereTakesLargestScale",
         [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 1; },
         {3, 1, 1},
         Dome(3, 0.02f)},
        {"CapsuleUpright",
         [](GameObject& g) {
             auto* c = g.AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             // The height includes both round ends: 3 less two radii of 0.5 leaves a straight part
             // of 2, so the upper sphere's centre is 1 above the middle.
             c->height = 3;
         },
         {1, 1, 1},
         1 + Dome(0.5f, 0.02f)},
        {"CapsuleLyingAlongX",
         [](GameObject& g) {
             auto* c = g.AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 3;
             // Lying down, the offset along x runs with the axis and does not lower the surface;
             // only the 0.1 in z counts, which is why 0.01 is used and not 0.02.
             c->direction = CapsuleCollider::XAxis;
         },
         {1, 1, 1},
         Dome(0.5f, 0.01f)},
        {"CapsuleShorterThanItsWidthIsASphere",
         [](GameObject& g) {
             auto* c = g.AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             // Less than twice the radius, so no straight part is left. It must not become
             // negative: the shape is expected to be a sphere of the radius.
             c->height = 0.2f;
         },
         {1, 1, 1},
         Dome(0.5f, 0.02f)},
        {"MeshPlane",
         [](GameObject& g) {
             g.AddComponent<MeshCollider>()->setMesh(std::make_shared<MeshData>(plane(4, 4, 2)));
         },
         {1, 1, 1},
         0},
        {"MeshBoxScaled",
         [](GameObject& g) {
             g.AddComponent<MeshCollider>()->setMesh(std::make_shared<MeshData>(box({1, 1, 1})));
         },
         {1, 4, 1},
         2},
        {"MeshBoxMirroredStillFacesOut",
         [](GameObject& g) {
             // Mirroring one axis reverses the order of each triangle's corners and with it the
             // side it faces. The top, at 0.5 * 2 = 1, must still be met from above.
             g.AddComponent<MeshCollider>()->setMesh(std::make_shared<MeshData>(box({1, 1, 1})));
         },
         {-1, 2, 1},
         1},
        {"Terrain",
         [](GameObject& g) { g.AddComponent<TerrainCollider>()->setHeightfield(BankField()); },
         {1, 1, 1},
         1 + 0.1f * kBankSlope},
    };
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ShapeChangeTest, NewSizeAndNewMeshAreUsed) {
    Engine engine;
    GameObject* go = engine.CreateObject("Thing");
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = 1;
    EXPECT_NEAR(SurfaceAt(engine, 0, 0), 1, 1e-3f);
    // Changed after a query has already used the radius of 1, so a shape kept from then would give
    // the wrong height.
    sphere->radius = 2;
    EXPECT_NEAR(SurfaceAt(engine, 0, 0), 2, 1e-3f);

    auto* mesh = go->AddComponent<MeshCollider>();
    EXPECT_EQ(mesh->mesh(), nullptr);  // no mesh yet: nothing to hit, no complaint
    // With the sphere off only the mesh collider is left on the object, and without a mesh it must
    // not be hit.
    sphere->setEnabled(false);
    EXPECT_TRUE(std::isnan(SurfaceAt(engine, 0, 0)));
    auto raised = std::make_shared<MeshData>(plane(2, 2));
    // Lifted off y 0 so that the height found can only come from these vertices.
    for (Vec3& p : raised->positions) p.y = 0.75f;
    mesh->setMesh(raised);
    EXPECT_NEAR(SurfaceAt(engine, 0, 0), 0.75f, 1e-3f);
}

// What a collider says of the shape built for it decides whether the world builds it
// again: every setting of every kind must count, and nothing else.
TEST(ShapeChangeTest, AColliderKnowsWhenItsShapeIsNoLongerTheBuiltOne) {
    // make adds a collider of one kind; changes are applied one after another to that same
    // collider, each on top of those before it.
    struct Case {
        const char* name;
        std::function<Collider*(GameObject&)> make;
        std::vector<std::function<void(Collider&)>> changes;
    };
    // Held out here and captured by reference, so it outlives the case that uses it.
    auto mesh = std::make_shared<MeshData>(plane(2, 2));
    const Case cases[] = {
        {"box",
         [](GameObject& g) { return g.AddComponent<BoxCollider>(); },
         {[](Collider& c) { static_cast<BoxCollider&>(c).size.x = 2; },
          [](Collider& c) { static_cast<BoxCollider&>(c).size.z = 0.5f; }}},
        {"sphere",
         [](GameObject& g) { return g.AddComponent<SphereCollider>(); },
         {[](Collider& c) { static_cast<SphereCollider&>(c).radius = 2; }}},
        {"capsule",
         [](GameObject& g) { return g.AddComponent<CapsuleCollider>(); },
         {[](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 0.25f; },
          [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 3; },
          [](Collider& c) {
              static_cast<CapsuleCollider&>(c).direction = CapsuleCollider::ZAxis;
          }}},
        {"mesh",
         [&](GameObject& g) {
             auto* m = g.AddComponent<MeshCollider>();
             m->setMesh(mesh);
             return m;
         },
         {[](Collider& c) {
              // The new mesh has the same vertices as the old one and still counts as a change:
              // what matters is which mesh is set, not what it contains.
              static_cast<MeshCollider&>(c).setMesh(std::make_shared<MeshData>(plane(2, 2)));
          },
          [](Collider& c) { static_cast<MeshCollider&>(c).setMesh(nullptr); }}},
        {"terrain",
         [](GameObject& g) {
             auto* t = g.AddComponent<TerrainCollider>();
             t->setHeightfield(BankField());
             return t;
         },
         {[](Collider& c) { static_cast<TerrainCollider&>(c).setHeightfield(BankField()); }}},
        {"controller",
         [](GameObject& g) { return g.AddComponent<CharacterController>(); },
         {[](Collider& c) { static_cast<CharacterController&>(c).radius = 0.1f; },
          [](Collider& c) { static_cast<CharacterController&>(c).height = 1; }}},
    };
    for (const Case& k : cases) {
        Engine engine;
        Collider* c = k.make(*engine.CreateObject(k.name));
        detail::ShapeDesc built;
        // describeShape writes down the settings as they are now; describes then says whether the
        // collider still matches that record.
        c->describeShape(built);
        EXPECT_TRUE(c->describes(built)) << k.name;
        // Moving, centring and turning it into a trigger are not its shape.
        c->transform().setPosition({3, 4, 5});
        c->center = {1, 0, 0};
        c->isTrigger = true;
        // A false here would have the world build the shape again for each move, though the shape
        // is the same.
        EXPECT_TRUE(c->describes(built)) << k.name;
        for (size_t i = 0; i < k.changes.size(); ++i) {
            k.changes[i](*c);
            EXPECT_FALSE(c->describes(built)) << k.name << " change " << i;
            // Takes a new record after each change. Kept against the first one, every later change
            // would seem to be noticed just because the first already differs.
            c->describeShape(built);
            EXPECT_TRUE(c->describes(built)) << k.name << " change " << i;
        }
    }
}

TEST(TerrainColliderTest, MatchesTheGeneratedTerrainAtItsGridPoints) {
    const Terrain terrain = heightfieldTerrain({.size = 60, .resolution = 24, .basinRadius = 12});
    Engine engine;
    GameObject* go = engine.CreateObject("Terrain");
    go->AddComponent<TerrainCollider>()->setHeightfield(
        std::make_shared<Heightfield>(terrain.heightfield));
    const Heightfield& f = terrain.heightfield;
    // Starts at 1 and ends before n - 1 because a ray down the very rim could miss by rounding.
    // The different strides take a sample across the grid instead of every point.
    for (int j = 1; j < f.n - 1; j += 5) {
        for (int i = 1; i < f.n - 1; i += 3) {
            // The object stands at the origin unturned, so a grid point's x and z are also its
            // place in the world.
            const glm::vec2 xz = f.gridPoint(i, j);
            EXPECT_NEAR(SurfaceAt(engine, xz.x, xz.y), f.at(i, j), 1e-3f) << i << "," << j;
        }
    }
}

// The same terrain twice: "FromField" a terrain collider on layer 0, "FromMesh" a
// mesh collider of the terrain's mesh on layer 1.
std::array<GameObject*, 2> FieldAndMesh(Engine& engine, const Terrain& terrain) {
    GameObject* field = engine.CreateObject("FromField");
    field->AddComponent<TerrainCollider>()->setHeightfield(
        std::make_shared<Heightfield>(terrain.heightfield));
    GameObject* mesh = engine.CreateObject("FromMesh");
    // Both surfaces lie in the same place, so the layer is what lets a query pick one: mask 1 << 0
    // for the field, 1 << 1 for the mesh.
    mesh->layer = 1;
    mesh->AddComponent<MeshCollider>()->setMesh(std::make_shared<MeshData>(terrain.mesh));
    return {field, mesh};
}

TEST(TerrainColliderTest, AgreesWithTheTerrainMeshEverywhere) {
    const Terrain terrain = heightfieldTerrain({.size = 40, .resolution = 16, .basinRadius = 8});
    Engine engine;
    FieldAndMesh(engine, terrain);
    // Uneven starts and steps put the samples inside the cells, where the height depends on how a
    // cell is split into triangles. They stay within the terrain's 40 units; outside, both heights
    // would be NaN, which does not compare as near.
    for (float x = -17.3f; x < 18; x += 3.1f)
        for (float z = -16.1f; z < 18; z += 2.7f)
            EXPECT_NEAR(SurfaceAt(engine, x, z, 1 << 0), SurfaceAt(engine, x, z, 1 << 1), 1e-3f);
}

// The terrain collider answers rays from its grid; the same terrain as a mesh
// collider goes through Bullet's triangle walk. Both must agree on every kind of
// ray, the terrain placed plainly and moved, turned and stretched.
TEST(TerrainColliderTest, GridRaysAgreeWithTheMeshWalk) {
    const Terrain terrain = heightfieldTerrain({.size = 40, .resolution = 16, .basinRadius = 8});
    // One pose, given to both objects alike, so that any difference comes from the way the rays
    // are answered.
    struct Placing {
        const char* name;
        Vec3 position, euler, scale;
    };
    const Placing placings[] = {
        {"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"moved and turned", {3, -1, 2}, {0, 35, 0}, {1, 1, 1}},
        {"tilted", {0, 0, 0}, {10, 0, -8}, {1, 1, 1}},
        {"stretched", {-2, 0, 1}, {0, -20, 0}, {1.5f, 0.6f, 2}},
    };
    struct RayCase {
        const char* name;
        Vec3 from, dir;
        float length;
        // Set for rays that run along or through a shared edge; for these the normals are not
        // compared with each other.
        bool onAnEdge = false;
    };
    std::vector<RayCase> rays;
    for (float x = -19.37f; x < 20; x += 2.93f)
        for (float z = -19.11f; z < 20; z += 3.37f) {
            rays.push_back({"down", {x, 30, z}, {0, -1, 0}, 60});
            rays.push_back({"slanted", {x, 12, z}, glm::normalize(Vec3(0.7f, -1, 0.3f)), 40});
            rays.push_back({"shallow", {x, 6, z}, glm::normalize(Vec3(-1, -0.12f, 0.4f)), 50});
            // Meets the surface from its underside, so both colliders have to answer from behind
            // as well.
            rays.push_back({"up from below", {x, -30, z}, {0, 1, 0}, 60});
            // Ends at y 30 - 25 = 5, so it may stop above the ground. A ray that reaches too far
            // would show as a hit on one side only.
            rays.push_back({"short", {x, 30, z}, {0, -1, 0}, 25});
        }
    // Along grid lines and cell diagonals, where two cells or triangles meet.
    const float cell = terrain.heightfield.cellSize();
    for (int k = 0; k < 16; ++k) {
        const float x = terrain.heightfield.gridPoint(k, 0).x;
        rays.push_back(
            {"on a grid line", {x, 8, -25}, glm::normalize(Vec3(0, -0.2f, 1)), 60, true});
        // Starts at equal x and z and moves by the same amount in both, so seen from above it
        // stays on the line x = z.
        rays.push_back(
            {"on a diagonal", {x, 8, x}, glm::normalize(Vec3(cell, -0.3f, cell)), 60, true});
        rays.push_back({"through a point", {x, 30, x}, {0, -1, 0}, 60, true});
    }
    // Starts well beside the terrain and enters it on the way, so the walk through the grid cannot
    // assume a start inside it.
    rays.push_back({"from outside the grid", {-40, 10, 0}, glm::normalize(Vec3(1, -0.35f, 0)), 80});
    rays.push_back({"beside the grid", {-40, 30, -40}, {0, -1, 0}, 60});

    int hits = 0;
    for (const Placing& placing : placings) {
        // A new engine for every placing, so the pairs from earlier ones are not there to be hit.
        Engine engine;
        for (GameObject* go : FieldAndMesh(engine, terrain)) {
            go->transform().setLocalPosition(placing.position);
            go->transform().setLocalRotation(QuatFromEuler(placing.euler));
            go->transform().setLocalScale(placing.scale);
        }
        for (const RayCase& ray : rays) {
            SCOPED_TRACE(std::string(placing.name) + ", " + ray.name);
            RaycastHit a, b;
            const bool hitA = Physics::Raycast(engine, ray.from, ray.dir, a, ray.length, 1 << 0);
            const bool hitB = Physics::Raycast(engine, ray.from, ray.dir, b, ray.length, 1 << 1);
            // Stops at the first disagreement: with only one hit the values compared below would
            // mean nothing. A miss on both sides is agreement and is skipped.
            ASSERT_EQ(hitA, hitB) << "from " << ray.from.x << "," << ray.from.y << ","
                                  << ray.from.z;
            if (!hitA) continue;
            ++hits;
            EXPECT_NEAR(a.distance, b.distance, 2e-3f);
            EXPECT_LT(glm::length(a.point - b.point), 2e-3f);
            // Bullet gives a stretched mesh the normal of its unstretched triangle;
            // the grid gives the stretched surface's own, which is that normal taken
            // through the inverse of the stretch.
            const Quat turn = QuatFromEuler(placing.euler);
            // Turned back into the object's axes, divided by the scale, turned out again and made
            // unit length. With a scale of {1.5, 0.6, 2} a normal of (0.6, 0.8, 0) becomes (0.4,
            // 1.33, 0), then about (0.29, 0.96, 0): flattened ground faces more upwards. A scale
            // of 1 changes nothing.
            const Vec3 expected =
                glm::normalize(turn * ((glm::inverse(turn) * b.normal) / placing.scale));
            // Where two triangles meet, either may answer, each with its own normal.
            if (!ray.onAnEdge) {
                // A dot product of 0.9999 allows an angle of about 0.8 degrees.
                EXPECT_GT(glm::dot(a.normal, expected), 0.9999f);
            }
            // The normal always faces the side the ray came from, so for the rays from below it
            // points down.
            EXPECT_LT(glm::dot(a.normal, ray.dir), 0.0f);
            // Makes sure the first mask picked the terrain collider; otherwise the mesh could be
            // compared with itself.
            EXPECT_EQ(a.collider->gameObject().name, "FromField");
        }
    }
    EXPECT_GT(hits, 600);  // most rays meet the ground; the cases above are not all misses
}

TEST(SceneDataTest, CollidersLoadFromTemplates) {
    Engine engine;
    engine.templates.put("Crate", R"({"name": "Crate", "layer": 10, "position": [0, 2, 0],
        "components": [{"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0]},
                       {"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
                       {"type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": 2},
                       {"type": "CharacterController", "height": 1.8, "radius": 0.4,
                        "skinWidth": 0.05, "stepOffset": 0.25, "slopeLimit": 50},
                       {"type": "Rigidbody", "isKinematic": true, "freezeRotation": true}]})");
    // All components are read from one template, so this also shows that several colliders and a
    // body can share an object.
    GameObject* go = engine.Instantiate(engine.templates.get("Crate"));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->GetComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(go->GetComponent<CapsuleCollider>()->direction, 2);
    auto* cc = go->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(cc->slopeLimit, 50);
    EXPECT_FLOAT_EQ(cc->skinWidth, 0.05f);
    EXPECT_TRUE(go->GetComponent<Rigidbody>()->freezeRotation);
    EXPECT_EQ(go->GetComponent<BoxCollider>()->attachedRigidbody(), go->GetComponent<Rigidbody>());
    // Origin at y 2, box centre 1 above it and half a height of 1 give 4. At (0.9, 0.9) only the
    // box, which reaches 1 to each side, is under the ray; the sphere, capsule and controller are
    // too narrow.
    EXPECT_NEAR(SurfaceAt(engine, 0.9f, 0.9f, 1 << 10), 4, 1e-3f);
}

TEST(SceneDataTest, UnknownNamedMeshFailsTheLoad) {
    Engine engine;
    // The name is not checked when the template is stored: put stands outside the expectation, so
    // an exception there would fail the test.
    engine.templates.put("Rock", R"({"name": "Rock",
        "components": [{"type": "MeshCollider", "sharedMesh": "no-such-mesh"}]})");
    EXPECT_THROW(engine.Instantiate(engine.templates.get("Rock")), LoadError);
}

}  // namespace
}  // namespace tl::test
