// Render assets by name from the content library and the materials file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/asset_names.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky_material.h"
#include "platform/render/texture.h"

namespace {

// One row of the mesh table: a full asset name and whether the library is expected to resolve it.
struct NamedAsset {
    const char* name;
    bool exists;
};

TEST(RenderAssets, MeshesByName) {
    tl::Engine engine;
    const NamedAsset cases[] = {
        {"mesh:plane", true},        {"mesh:quad", true},       {"mesh:box", true},
        {"mesh:sphere", true},       {"mesh:wake", true},       {"mesh:fish", false},
        {"mesh:pine:3", true},       {"mesh:pine-snowy", true}, {"mesh:tree", true},
        {"mesh:rock:2", true},       {"mesh:angler", true},     {"mesh:angler#leftArm", true},
        {"mesh:angler#tail", false}, {"mesh:teapot", false},    {"box", false},
    };
    for (const auto& c : cases) {
        // A name the library can't resolve gives a null pointer, not an exception, so the false
        // rows run through the same call as the true ones. "box" fails for want of its "mesh:"
        // prefix, and "mesh:angler#tail" fails on the part although "mesh:angler" itself loads.
        auto mesh = engine.assets.get<tl::Mesh>(c.name);
        EXPECT_EQ(mesh != nullptr, c.exists) << c.name;
        // A null mesh is the right answer for some rows, so the shape checks have to be skipped
        // for those.
        if (mesh) {
            EXPECT_GT(mesh->triangleCount(), 0u) << c.name;
            // One normal per vertex is required of each generated shape, since the two arrays are
            // read by the same index.
            EXPECT_EQ(mesh->normals.size(), mesh->vertexCount()) << c.name;
        }
    }
}

TEST(RenderAssets, MeshArgumentsAndPartsChangeTheShape) {
    tl::Engine engine;
    auto one = engine.assets.get<tl::Mesh>("mesh:rock:1");
    auto two = engine.assets.get<tl::Mesh>("mesh:rock:2");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The two names differ only in the number after the second colon, so this shows both that the
    // argument reaches the generator and that the two names are not folded into one asset. A
    // difference along one axis is enough.
    EXPECT_NE(one->bounds().size(), two->bounds().size()) << "the seed makes another rock";

    auto quad = engine.assets.get<tl::Mesh>("mesh:quad");
    EXPECT_NEAR(quad->normals[0].z, -1.0f, 1e-5f) << "faces a camera looking along +z";

    // A part is moved so that its pivot (the shoulder) is the origin: the arm hangs
    // down from there.
    auto arm = engine.assets.get<tl::Mesh>("mesh:angler#leftArm");
    // With the shoulder at y = 0 the arm has to reach below -0.3 and may rise less than 0.2 above
    // the pivot.
    EXPECT_LT(arm->bounds().min.y, -0.3f);
    EXPECT_LT(arm->bounds().max.y, 0.2f);
}

TEST(RenderAssets, TexturesAndSkiesByName) {
    tl::Engine engine;
    for (const char* name :
         {"tex:grass", "tex:water", "tex:sand", "tex:coin", "tex:lock", "tex:streak"}) {
        auto t = engine.assets.get<tl::Texture>(name);
        // ASSERT rather than EXPECT, because the next line dereferences the pointer. The first
        // missing texture therefore ends the test.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->data().valid()) << name;
    }
    // Two different misses: a known prefix with an unknown name, and a known name without its
    // prefix. Both give null.
    EXPECT_EQ(engine.assets.get<tl::Texture>("tex:marble"), nullptr);
    EXPECT_EQ(engine.assets.get<tl::Texture>("grass"), nullptr);

    for (const char* name : {"sky:day", "sky:evening", "sky:snow"}) {
        auto sky = engine.assets.get<tl::SkyMaterial>(name);
        ASSERT_NE(sky, nullptr) << name;
        // Straight up and level are the two directions compared, with y as the up axis. A sky that
        // ignored the direction would return equal colours.
        const tl::Color up = sky->colorAt({0, 1, 0});
        const tl::Color level = sky->colorAt({1, 0, 0});
        EXPECT_NE(up, level) << name << ": a gradient, not one colour";
    }
    EXPECT_EQ(engine.assets.get<tl::SkyMaterial>("sky:night"), nullptr);
}

TEST(RenderAssets, MaterialsFromTheFileAndFromColours) {
    tl::Engine engine;
    // The requested type picks the lookup: "grass" is found here as a material, while the same
    // string asked for as a texture gives null in the test above.
    auto grass = engine.assets.get<tl::Material>("grass");
    ASSERT_NE(grass, nullptr);
    ASSERT_NE(grass->mainTexture, nullptr);
    // This compares pointers, not pixels. If the material held its own copy, new pixels set on the
    // shared texture would not reach it.
    EXPECT_EQ(grass->mainTexture, engine.assets.get<tl::Texture>("tex:grass"))
        << "the texture is the shared asset";
    auto water = engine.assets.get<tl::Material>("water");
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->transparent());

    auto red = engine.assets.get<tl::Material>("color:#ff0000");
    ASSERT_NE(red, nullptr);
    // Six hex digits leave alpha at 1: ff is 255/255 = 1 for red, and 00 is 0 for green and blue.
    EXPECT_EQ(red->color, tl::Color(1, 0, 0, 1));
    EXPECT_FALSE(red->transparent());
    // The fourth pair of digits is alpha: 0x80 is 128, and 128/255 is about 0.5, so the material
    // has to blend.
    auto glass = engine.assets.get<tl::Material>("color:#ffffff80");
    ASSERT_NE(glass, nullptr);
    EXPECT_TRUE(glass->transparent());

    // An absent material is null, but a colour that can't be parsed throws, as the next line
    // shows. Callers have to handle the two outcomes differently.
    EXPECT_EQ(engine.assets.get<tl::Material>("no-such-material"), nullptr);
    EXPECT_THROW(engine.assets.get<tl::Material>("color:#zz0000"), tl::LoadError);
}

TEST(RenderAssets, BadMaterialFileNamesFileMaterialAndField) {
    tl::Engine engine;
    const auto dir = std::filesystem::temp_directory_path() / "tl_render_materials";
    // It is no error if the directory already exists, for example after a run that stopped before
    // the removal at the end.
    std::filesystem::create_directories(dir);
    const auto file = dir / "materials.json";
    // Each case holds the whole text of a materials file, the material to ask for and a piece of
    // the message that must come back.
    struct Case {
        const char* json;
        const char* material;
        const char* expected;
    } cases[] = {
        {R"({"m": {"color": "blue"}})", "m", "material 'm': field 'color'"},
        {R"({"m": {"texture": "tex:marble"}})", "m", "unknown texture 'tex:marble'"},
        {R"({"m": {"shiny": true}})", "m", "field 'shiny'"},
        {R"({"m": {"transparent": 1}})", "m", "field 'transparent'"},
        {R"({"m": {"renderQueue": 1.5}})", "m", "field 'renderQueue'"},
        {R"({"m": )", "m", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // The temporary stream truncates the file, writes, and closes at the end of this
        // statement, so the loader below reads the complete text. A stream still open could hold
        // part of it in its buffer.
        std::ofstream(file) << c.json;
        try {
            // Returning normally is the failure here. ADD_FAILURE records it and lets the
            // remaining cases run.
            tl::LoadMaterialFromFile(engine, file, c.material);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const tl::LoadError& e) {
            const std::string what = e.what();
            // The message must carry the full path as well as the detail from the table, so that a
            // reader can find the faulty file.
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
    // The accepted forms beside the rejected ones above: colour as a list of numbers, a real
    // boolean, and a whole number for the queue, which may be negative.
    std::ofstream(file)
        << R"({"m": {"color": [0, 0, 1], "unlit": true, "tiling": [2, 3], "renderQueue": -1}})";
    auto m = tl::LoadMaterialFromFile(engine, file, "m");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->unlit);
    EXPECT_EQ(m->mainTextureScale, tl::Vec2(2, 3));
    EXPECT_EQ(m->renderQueue, -1);
    // A well-formed file that lacks the material gives null, so only faulty content throws.
    EXPECT_EQ(tl::LoadMaterialFromFile(engine, file, "other"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(RenderAssets, SceneDataSetsRendererFieldsByAssetName) {
    tl::Engine engine;
    // The template names its assets as plain strings, and Instantiate turns them into references
    // on the new component.
    engine.templates.put("Thing", R"({"name": "Thing", "components": [
        {"type": "MeshRenderer", "mesh": "mesh:box", "material": "grass"}]})");
    tl::GameObject* go = engine.Instantiate(engine.templates.get("Thing"));
    ASSERT_NE(go, nullptr);
    auto* r = go->GetComponent<tl::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // No MeshFilter sits on this object, so the renderer draws its own mesh field, which must be
    // the shared asset and not a copy.
    EXPECT_EQ(r->renderMesh(), engine.assets.get<tl::Mesh>("mesh:box").get());
    EXPECT_EQ(r->sharedMaterial.name, "grass");

    engine.templates.put("Bad", R"({"name": "Bad", "components": [
        {"type": "MeshRenderer", "material": "velvet"}]})");
    // Storing the bad template succeeds, and the error comes when it is used. The direct lookup of
    // an unknown material gives null, but a scene that names one must fail loudly.
    EXPECT_THROW(engine.Instantiate(engine.templates.get("Bad")), tl::LoadError);
}

}  // namespace
