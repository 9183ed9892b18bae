// A 320x180 window on SDL's offscreen driver with its GL renderer, and helpers to build
// small scenes in code and read the picture back. Tests skip (with the reason) where no
// GL 3.3 context can be made.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/window/window.h"

namespace rendertest {

// Gives render tests a real engine and window, a way to build small scenes in code, and the drawn
// picture back as pixels. SetUp makes the engine, then the window on it, then a camera; the scene
// helpers add objects to that engine, and frame() draws once and reads the picture back for
// PixelColor and NearColor to judge. When SetUp skips the test, the camera stays null and TearDown
// still runs.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

inline tl::EngineConfig SmallWindowConfig() {
    tl::EngineConfig c;
    // The sizes are text here and must stay equal to kWidth and kHeight, which frame() passes to
    // the renderer.
    c.settingArgs = {"window.width=320", "window.height=180", "window.vsync=false",
                     "window.fullscreen=false"};
    return c;
}

struct GlScene : ::testing::Test {
    std::unique_ptr<tl::Engine> engine;
    std::unique_ptr<tl::Window> window;
    tl::Camera* camera = nullptr;

    void SetUp() override {
        // The 1 overwrites a value already in the environment. This has to come before the window
        // is created, or SDL may pick another driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine = std::make_unique<tl::Engine>(SmallWindowConfig());
        std::string error;
        window = tl::Window::Create(*engine, error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
        camera = engine->CreateObject("Camera")->AddComponent<tl::Camera>();
        camera->transform().setPosition({0, 1, -5});
    }
    void TearDown() override {
        window.reset();  // GL objects go while the context lives
        engine.reset();
    }

    void solidBackground(tl::Color c) {
        camera->clearFlags = tl::Camera::Clear::SolidColor;
        camera->backgroundColor = c;
    }
    tl::Light* sun(tl::Vec3 euler) {
        auto* l = engine->CreateObject("Sun")->AddComponent<tl::Light>();
        l->transform().setEulerAngles(euler);
        return l;
    }
    static std::shared_ptr<tl::Material> plain(tl::Color c, bool unlit = true) {
        auto m = std::make_shared<tl::Material>();
        m->color = c;
        m->unlit = unlit;
        // An alpha of 0.5 selects Transparent, while exactly 1 keeps the material's default blend
        // mode.
        if (c.a < 1.0f) m->blend = tl::BlendMode::Transparent;
        return m;
    }
    tl::MeshRenderer* object(const std::string& mesh, std::shared_ptr<tl::Material> material,
                             tl::Vec3 position, tl::Vec3 scale = tl::Vec3(1.0f)) {
        tl::GameObject* go = engine->CreateObject(mesh);
        go->transform().setPosition(position);
        go->transform().setLocalScale(scale);
        auto* r = go->AddComponent<tl::MeshRenderer>();
        // One string serves as both the object's name and the asset key, so callers must pass a
        // mesh name such as mesh:box.
        r->mesh = {mesh, engine->assets.get<tl::Mesh>(mesh)};
        r->sharedMaterial = {"", std::move(material)};
        return r;
    }
    tl::TextureData frame() {
        window->renderer().render(kWidth, kHeight);
        tl::TextureData img;
        // ASSERT_TRUE cannot be used in a function that returns a value, so after a failed read
        // the test goes on with img as it stands.
        EXPECT_TRUE(window->renderer().readPixels(img));
        return img;
    }
};

inline tl::Color PixelColor(const tl::TextureData& img, int x, int y) {
    return tl::Color(img.pixel(x, y)) / 255.0f;
}

/// Within `tolerance` (0..1) on each of r, g and b.
inline ::testing::AssertionResult NearColor(const tl::Color& got, const tl::Color& want,
                                            float tolerance = 0.03f) {
    // Alpha is not compared. The default tolerance of 0.03 allows about 7 steps out of 255 on a
    // channel.
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                   << ", " << want.g << ", " << want.b << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
