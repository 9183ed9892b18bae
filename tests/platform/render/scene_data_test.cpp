// Every render component takes its fields from scene data by name.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_mesh.h"

namespace {

// Loads render components from JSON templates and checks both outcomes: good values arrive in the
// matching fields, and bad ones raise a LoadError that names the field. Each test puts a template
// into its own engine and instantiates it, so parsing, enum names, colours and asset lookups run
// together as they would for a scene. The first test uses one object with a child for each
// component or pair of components, found again by child name; the second uses a separate small
// template for each bad value.
TEST(RenderSceneData, ComponentsReadTheirFields) {
    tl::Engine engine;
    engine.templates.put("Rig", R"({"name": "Rig", "children": [
      {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.5,
          "farClipPlane": 300, "clearFlags": "SolidColor", "backgroundColor": "#102030"}]},
      {"name": "Sun", "components": [{"type": "Light", "color": [1, 0.5, 0.5], "intensity": 1.5}]},
      {"name": "Air", "components": [{"type": "RenderSettings", "skybox": "sky:snow", "fog": true,
          "fogDensity": 0.02, "fogColor": "#ffffff", "ambientLight": [0.2, 0.2, 0.2]}]},
      {"name": "Line", "components": [{"type": "LineRenderer", "positionCount": 2,
          "positions": [[0, 0, 0], [1, 2, 3]], "startWidth": 0.1, "endWidth": 0.05,
          "startColor": "#ff0000", "useWorldSpace": false, "material": "line"}]},
      {"name": "Words", "components": [{"type": "TextMesh", "text": "Hello", "characterSize": 0.5,
          "anchor": "MiddleCenter", "alignment": "Center", "color": "#00ff00"},
          {"type": "MeshRenderer", "material": "text"}]},
      {"name": "Wave", "components": [{"type": "MeshFilter", "mesh": "mesh:plane"},
          {"type": "MeshRenderer", "material": "water"}]}
    ]})");
    tl::GameObject* rig = engine.Instantiate(engine.templates.get("Rig"));
    ASSERT_NE(rig, nullptr);
    // The result of Find is dereferenced at once, so the path must name a child that exists in the
    // template above.
    auto find = [&](const char* path) { return &rig->transform().Find(path)->gameObject(); };

    auto* cam = find("Eye")->GetComponent<tl::Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 300);
    EXPECT_EQ(cam->clearFlags, tl::Camera::Clear::SolidColor);
    // The last two hex digits are blue: 0x30 is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(cam->backgroundColor.b, 0x30 / 255.0f, 1e-6f);

    auto* light = find("Sun")->GetComponent<tl::Light>();
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
    EXPECT_FLOAT_EQ(light->color.g, 0.5f);

    auto* air = find("Air")->GetComponent<tl::RenderSettings>();
    ASSERT_TRUE(air->skybox);
    EXPECT_EQ(air->skybox.name, "sky:snow");
    EXPECT_TRUE(air->fog);
    EXPECT_FLOAT_EQ(air->fogDensity, 0.02f);

    auto* line = find("Line")->GetComponent<tl::LineRenderer>();
    EXPECT_EQ(line->positionCount, 2);
    EXPECT_EQ(line->GetPosition(1), tl::Vec3(1, 2, 3));
    EXPECT_FALSE(line->useWorldSpace);
    // The template gives the material only by name, so a set handle shows that the name was
    // resolved to an asset.
    EXPECT_TRUE(line->sharedMaterial);

    auto* text = find("Words")->GetComponent<tl::TextMesh>();
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->anchor, tl::TextAnchor::MiddleCenter);
    EXPECT_EQ(text->alignment, tl::TextMesh::Alignment::Center);
    // The template lists the TextMesh before the MeshRenderer, so the link must hold even though
    // the renderer comes second.
    EXPECT_EQ(text->renderer(), find("Words")->GetComponent<tl::MeshRenderer>());

    auto* filter = find("Wave")->GetComponent<tl::MeshFilter>();
    EXPECT_EQ(filter->sharedMesh.name, "mesh:plane");
    // This renderer names no mesh of its own and has to draw the one from the MeshFilter on the
    // same object.
    EXPECT_EQ(find("Wave")->GetComponent<tl::MeshRenderer>()->renderMesh(),
              filter->sharedMesh.get());
}

TEST(RenderSceneData, BadValuesNameTheField) {
    tl::Engine engine;
    // The cases cover three kinds of mistake: an unknown enum name (clearFlags, anchor), an asset
    // name that does not resolve (mesh, skybox) and text where a list belongs (positions).
    const struct {
        const char* component;
        const char* field;
    } cases[] = {
        {R"({"type": "Camera", "clearFlags": "Sometimes"})", "clearFlags"},
        {R"({"type": "MeshFilter", "mesh": "mesh:teapot"})", "mesh"},
        {R"({"type": "RenderSettings", "skybox": "sky:night"})", "skybox"},
        {R"({"type": "TextMesh", "anchor": "Middle"})", "anchor"},
        {R"({"type": "LineRenderer", "positions": "here"})", "positions"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own name, Bad0 to Bad4, so no template replaces an earlier one.
        const std::string name = "Bad" + std::to_string(n++);
        engine.templates.put(name,
                             std::string(R"({"name": "X", "components": [)") + c.component + "]}");
        try {
            engine.Instantiate(engine.templates.get(name));
            // Reached only when Instantiate did not throw. ADD_FAILURE records the miss and lets
            // the remaining cases run.
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const tl::LoadError& e) {
            // Only the field's name is looked for, so the rest of the message can be reworded
            // freely.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
