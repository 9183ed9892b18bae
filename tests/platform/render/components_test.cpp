// Render components without a GPU: shared versus per-object materials and meshes,
// line points, registration with the render world, render settings.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"

namespace {

// The test framework builds a new fixture object for each test, so each starts with its own engine
// and an empty render world. The exact counts and the null main camera checked below depend on
// that.
struct RenderComponents : ::testing::Test {
    tl::Engine engine;

    // Pairs the name with the asset found for it. An unknown name would give a reference whose
    // pointer is null, so a test that relies on the material should check it first.
    tl::AssetRef<tl::Material> material(const std::string& name) {
        return {name, engine.assets.get<tl::Material>(name)};
    }
    // Makes an object with a renderer that has a shared material but no mesh, which is enough
    // because nothing is drawn here. The returned pointer belongs to the object and dies with it.
    tl::MeshRenderer* renderer(const std::string& name, const std::string& materialName) {
        auto* r = engine.CreateObject(name)->AddComponent<tl::MeshRenderer>();
        r->sharedMaterial = material(materialName);
        return r;
    }
};

TEST_F(RenderComponents, MaterialInstanceIsPrivateWhileSharedChangesReachEveryone) {
    tl::MeshRenderer* a = renderer("A", "color:#ff0000");
    tl::MeshRenderer* b = renderer("B", "color:#ff0000");
    ASSERT_TRUE(a->sharedMaterial);
    EXPECT_EQ(a->renderMaterial(), b->renderMaterial()) << "one shared asset per name";

    // The first call to material() copies the shared material and returns a reference to the copy,
    // so this write touches A alone.
    a->material().color = tl::Color(1, 1, 1, 0.5f);
    // renderMaterial() gives what will be drawn: the private copy if there is one, otherwise the
    // shared asset.
    EXPECT_NE(a->renderMaterial(), a->sharedMaterial.get());
    EXPECT_FLOAT_EQ(a->renderMaterial()->color.a, 0.5f);
    EXPECT_TRUE(a->renderMaterial()->transparent()) << "a fade makes it blend";
    EXPECT_EQ(b->renderMaterial()->color, tl::Color(1, 0, 0, 1)) << "B still draws the shared one";
    EXPECT_EQ(&a->material(), a->renderMaterial()) << "the copy is made once";

    auto texture = std::make_shared<tl::Texture>(tl::TextureData(2, 2, {9, 9, 9, 255}), "t");
    // This writes through the reference into the asset itself, so B sees it without being told.
    b->sharedMaterial->mainTexture = texture;
    EXPECT_EQ(b->renderMaterial()->mainTexture, texture) << "swapping a shared texture";
    EXPECT_EQ(a->renderMaterial()->mainTexture, nullptr) << "the copy was taken before the swap";

    // Assigning another shared material throws the private copy away, and the half-transparent
    // white set on it goes too.
    a->sharedMaterial = material("color:#00ff00");
    EXPECT_EQ(a->renderMaterial(), a->sharedMaterial.get())
        << "a new shared material drops the copy";
}

TEST_F(RenderComponents, MaterialWithoutSharedOneStartsWhite) {
    auto* r = engine.CreateObject("A")->AddComponent<tl::MeshRenderer>();
    // Asking what would be drawn creates nothing, so the answer stays null until material() is
    // called.
    EXPECT_EQ(r->renderMaterial(), nullptr);
    // With nothing to copy, material() makes a new one. Color(1.0f) sets all four channels, so it
    // is opaque white.
    EXPECT_EQ(r->material().color, tl::Color(1.0f));
    EXPECT_NE(r->renderMaterial(), nullptr);
}

TEST_F(RenderComponents, MeshFilterClonesOnFirstAccessAndStampsEdits) {
    auto shared = engine.assets.get<tl::Mesh>("mesh:plane");
    ASSERT_NE(shared, nullptr);
    tl::GameObject* go = engine.CreateObject("Wave");
    auto* filter = go->AddComponent<tl::MeshFilter>();
    filter->sharedMesh = {"mesh:plane", shared};
    auto* r = go->AddComponent<tl::MeshRenderer>();
    // The renderer's own mesh field is never set here. It finds the mesh through the filter on the
    // same object.
    EXPECT_EQ(r->renderMesh(), shared.get());

    // The first call clones the shared mesh and later calls return that clone. From here on the
    // renderer draws the clone without any new assignment.
    tl::Mesh& own = filter->mesh();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(r->renderMesh(), &own);
    ASSERT_EQ(own.uvs.size(), shared->uvs.size());

    // The revision is how a user of the mesh can tell that its data changed, so a read must leave
    // it alone and a write must raise it.
    const uint64_t before = own.revision();
    std::vector<tl::Vec2> uvs = own.uvs;
    EXPECT_EQ(own.revision(), before) << "reading does not count as a change";
    // These edits go to a detached vector. The mesh sees them, and its revision moves, only when
    // the vector is assigned back.
    for (tl::Vec2& uv : uvs) uv.y = 0.25f;
    own.uvs = uvs;
    EXPECT_GT(own.revision(), before);
    EXPECT_FLOAT_EQ(own.uvs[0].y, 0.25f);
    EXPECT_NE(shared->uvs[0].y, 0.25f) << "the shared mesh is untouched";
    EXPECT_EQ(&filter->mesh(), &own) << "the copy is made once";
}

TEST_F(RenderComponents, MeshChannelCopyAssignmentCountsAsAChange) {
    tl::Mesh a, b;
    a.uvs = std::vector<tl::Vec2>{{1, 2}};
    const uint64_t before = b.revision();
    // Channel to channel uses copy assignment, not the assignment from a vector tested above.
    // Without a stamp of its own, b would hold new data under an old revision.
    b.uvs = a.uvs;
    EXPECT_GT(b.revision(), before);
    EXPECT_EQ(b.uvs.get(), a.uvs.get());
}

TEST_F(RenderComponents, LinePositionsRespectTheCountAndTheSpace) {
    tl::GameObject* go = engine.CreateObject("Line");
    // The offset of 10 tells the two spaces apart: it must have no effect on world-space points
    // and must be added to local ones.
    go->transform().setLocalPosition(tl::Vec3(10, 0, 0));
    auto* line = go->AddComponent<tl::LineRenderer>();
    // A count of 3 makes 0 to 2 the valid indices. Index 1 is left unset on purpose, for the check
    // on its default below.
    line->positionCount = 3;
    line->SetPosition(0, {0, 1, 0});
    line->SetPosition(2, {0, 3, 0});
    line->SetPosition(3, {9, 9, 9});   // beyond the count: ignored
    line->SetPosition(-1, {9, 9, 9});  // likewise
    EXPECT_EQ(line->GetPosition(2), tl::Vec3(0, 3, 0));
    // Reading beyond the count gives the zero vector instead of failing.
    EXPECT_EQ(line->GetPosition(5), tl::Vec3(0.0f));

    std::vector<tl::Vec3> world = line->worldPoints();
    ASSERT_EQ(world.size(), 3u);
    EXPECT_EQ(world[1], tl::Vec3(0.0f)) << "a point never set sits at the origin";
    EXPECT_EQ(world[2], tl::Vec3(0, 3, 0));

    line->useWorldSpace = false;
    // The same stored point (0, 3, 0) plus the object's position (10, 0, 0) gives (10, 3, 0). The
    // stored value does not change with the flag.
    EXPECT_EQ(line->worldPoints()[2], tl::Vec3(10, 3, 0)) << "local points follow the object";

    line->positionCount = 2;
    EXPECT_EQ(line->worldPoints().size(), 2u) << "lowering the count hides the rest";
}

TEST_F(RenderComponents, RenderWorldTracksActiveAndEnabledComponents) {
    tl::MeshRenderer* r = renderer("A", "color:#ffffff");
    tl::RenderWorld& world = engine.service<tl::RenderWorld>();
    // Adding the component was enough to register it, with no separate call.
    ASSERT_EQ(world.meshRenderers().size(), 1u);
    r->setEnabled(false);
    EXPECT_TRUE(world.meshRenderers().empty());
    // Enabled again before the object is switched off, so that the next empty list can only come
    // from SetActive. Either switch alone must take the renderer out of the list.
    r->setEnabled(true);
    r->gameObject().SetActive(false);
    EXPECT_TRUE(world.meshRenderers().empty());
    r->gameObject().SetActive(true);
    EXPECT_EQ(world.meshRenderers().size(), 1u);
    // The removal must show at once, not at the end of a frame. r dangles after this line, so only
    // the world is used from here on.
    r->gameObject().destroyNow();
    EXPECT_TRUE(world.meshRenderers().empty());
}

TEST_F(RenderComponents, MainCameraIsTheFirstEnabledOne) {
    tl::RenderWorld& world = engine.service<tl::RenderWorld>();
    EXPECT_EQ(world.mainCamera(), nullptr);
    auto* first = engine.CreateObject("Cam1")->AddComponent<tl::Camera>();
    auto* second = engine.CreateObject("Cam2")->AddComponent<tl::Camera>();
    // Both cameras are enabled, so the one created first wins. Disabling it hands the role to the
    // next without further calls.
    EXPECT_EQ(world.mainCamera(), first);
    first->setEnabled(false);
    EXPECT_EQ(world.mainCamera(), second);
}

TEST_F(RenderComponents, RenderSettingsCurrentIsMadeOnceAndCarriesTheSky) {
    // The first call creates the settings and later calls must return the same object, or the sky
    // set through this reference would be lost.
    tl::RenderSettings& made = tl::RenderSettings::current(engine);
    made.skybox = {"sky:snow", engine.assets.get<tl::SkyMaterial>("sky:snow")};
    EXPECT_EQ(&tl::RenderSettings::current(engine), &made);
    // The render world reaches the same object, so settings changed through current() are the ones
    // it reports.
    EXPECT_EQ(engine.service<tl::RenderWorld>().settings(), &made);
    ASSERT_TRUE(made.skybox);
    EXPECT_EQ(made.skybox->name, "sky:snow");
}

TEST_F(RenderComponents, CameraMapsRightOfForwardToTheRightOfThePicture) {
    auto* cam = engine.CreateObject("Cam")->AddComponent<tl::Camera>();
    // The centre of a 320 by 180 screen is (160, 90), where a point straight ahead must land.
    const tl::Vec2 screen(320, 180);
    const tl::Vec3 ahead = cam->WorldToScreenPoint({0, 0, 10}, screen);
    EXPECT_NEAR(ahead.x, 160.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 90.0f, 1e-3f);
    // The third value is the distance in front of the camera, not a depth squeezed into 0 to 1.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}, screen).x, 160.0f) << "+x is to the right";
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, 10}, screen).y, 90.0f) << "+y is up (pixel y down)";
    // The sign of z is how a caller tells that a point is behind the camera, so it has to be
    // checked before x and y are used.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}, screen).z, 0.0f) << "behind the camera";

    cam->transform().setEulerAngles({0, 90, 0});  // now looking along +x
    const tl::Vec3 p = cam->WorldToScreenPoint({10, 0, 0}, screen);
    EXPECT_NEAR(p.x, 160.0f, 1e-3f);
    EXPECT_GT(p.z, 0.0f);
    // After a quarter turn forward is +x and the camera's right is -z, so a point at z = -1 must
    // land right of the centre column. A mirrored projection would put it on the left.
    EXPECT_GT(cam->WorldToScreenPoint({10, 0, -1}, screen).x, 160.0f)
        << "turned right, the old -z side is on the right";
}

}  // namespace
