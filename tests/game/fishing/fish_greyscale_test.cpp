// A colour level drawn by the GL renderer and turned to grey: the right fish, every
// wrong fish and the bonus fish still differ at known pixels of their bodies, so the
// kinds can be told apart by someone who cannot tell the colours apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/fishing/fish_script.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/animation/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png.h"
#include "platform/render/render_world.h"
#include "platform/ui/canvas.h"
#include "platform/window/window.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr float kLength = 0.45f;  // the templates' "mesh:fish:0.45"

struct Kind {
    const char* fishTemplate;
    const char* role;  // "right", "wrong" or "bonus"
};
const Kind kKinds[] = {{"FishBlue", "right"},        {"FishOtherRed", "wrong"},
                       {"FishOtherYellow", "wrong"}, {"FishOtherGreen", "wrong"},
                       {"FishOtherOrange", "wrong"}, {"FishBonus", "bonus"}};

// Points on the fish's right flank, in its model space (nose +z), on the skin's
// rim and marks.
struct Spot {
    const char* name;
    tl::Vec3 local;
};
tl::Vec3 Flank(float along, float up) {
    // Just outside the body's oval cross-section at its widest part, a little up.
    return {0.062f * kLength, up * 0.13f * kLength, 0.5f * kLength - along * kLength};
}
const Spot kTail{"tail fin", {0.01f, 0.0f, -0.33f * kLength}};
const Spot kBand{"ring band", Flank(0.45f, 0.15f)};
const Spot kBandEdge{"ring edge", Flank(0.375f, 0.15f)};
const Spot kFlank{"flank", Flank(0.55f, 0.3f)};

float Grey(const tl::TextureData& img, tl::Vec2 pixel) {
    const glm::u8vec4 p = img.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    return (0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b) / 255.0f;
}

struct FishGreyscaleTest : ::testing::Test {
    std::unique_ptr<tl::Engine> engine;
    std::unique_ptr<tl::Window> window;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        tl::EngineConfig c;
        c.headless = false;
        c.settingArgs = {"window.width=" + std::to_string(kWidth),
                         "window.height=" + std::to_string(kHeight), "window.vsync=false",
                         "window.fullscreen=false"};
        GameConstants::ResetForTests();
        engine = std::make_unique<tl::Engine>(c);
        std::string error;
        window = tl::Window::Create(*engine, error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
    }
    void TearDown() override {
        window.reset();
        engine.reset();
    }

    // Stream level 6, one of the levels where the wrong colour fails.
    void loadColourLevel() {
        engine->prefs.setInt(Keys::Mode, 2);
        engine->prefs.setInt(Keys::LevelStream, 6);
        engine->prefs.setInt(Keys::SelectRod, 0);
        engine->scenes.loadBuildOrder();
        engine->scenes.loadNow("GamePlay");
        engine->frames(2);
    }

    // A still fish of the template, side on to the camera: row 0 or 1, column 0 to 2.
    tl::GameObject* place(const Kind& k, int index, const tl::Camera& cam) {
        tl::GameObject* fish = engine->Instantiate(engine->templates.get(k.fishTemplate));
        // Nothing swims, judges or collides: the fish holds still to be looked at.
        for (tl::Component* c : fish->GetComponents<tl::Component>()) c->setEnabled(false);
        tl::Transform* model = fish->transform().Find("Model");
        model->gameObject().GetComponent<tl::Animation>()->setEnabled(false);
        model->setLocalPosition(tl::Vec3(0.0f));
        model->setLocalRotation(tl::Quat(1, 0, 0, 0));
        const tl::Transform& eye = cam.transform();
        const float x = -0.7f + 0.7f * static_cast<float>(index % 3);
        const float y = index < 3 ? 0.3f : -0.3f;
        fish->transform().setPosition(eye.position() + eye.forward() * 1.2f + eye.right() * x +
                                      eye.up() * y);
        // Nose to the picture's right, right flank to the camera.
        fish->transform().setRotation(eye.rotation() * tl::QuatFromEuler({0, 90, 0}));
        return fish;
    }
};

TEST_F(FishGreyscaleTest, RightWrongAndBonusFishDifferInGrey) {
    loadColourLevel();
    tl::Camera* cam = engine->service<tl::RenderWorld>().mainCamera();  // the one drawn from
    ASSERT_NE(cam, nullptr);
    // The interface would cover parts of the picture; the fish are what is looked at.
    for (tl::Scene* s : engine->loadedScenes())
        for (tl::GameObject* root : s->roots())
            if (root->GetComponent<tl::Canvas>()) root->SetActive(false);

    std::vector<tl::GameObject*> fish;
    for (size_t i = 0; i < std::size(kKinds); ++i)
        fish.push_back(place(kKinds[i], static_cast<int>(i), *cam));
    engine->frames(1);
    window->renderer().render(kWidth, kHeight);
    tl::TextureData img;
    ASSERT_TRUE(window->renderer().readPixels(img));

    // Kept for a look: the picture in grey.
    tl::TextureData grey = img;
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x) {
            const auto g = static_cast<uint8_t>(Grey(img, {x, y}) * 255.0f);
            grey.setPixel(x, y, glm::u8vec4(g, g, g, 255));
        }
    std::string error;
    tl::WritePng(std::filesystem::path(::testing::TempDir()) / "fish_greyscale.png", grey, error);

    auto at = [&](size_t i, const Spot& s) {
        tl::Transform& model = *fish[i]->transform().Find("Model");
        const tl::Vec3 p =
            cam->WorldToScreenPoint(model.TransformPoint(s.local), {kWidth, kHeight});
        EXPECT_GT(p.z, 0.0f);
        return Grey(img, {p.x, p.y});
    };
    const float rightTail = at(0, kTail), bonusTail = at(5, kTail);
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        const std::string name = kKinds[i].fishTemplate;
        const std::string role = kKinds[i].role;
        const float tail = at(i, kTail), flank = at(i, kFlank);
        if (role == "right") {
            EXPECT_GT(tail, flank + 0.25f) << name << ": a light rim round a darker body";
        }
        if (role == "wrong") {
            EXPECT_LT(tail, 0.15f) << name << ": a black rim";
            EXPECT_GT(rightTail, tail + 0.45f) << name << " against the right fish";
            EXPECT_GT(bonusTail, tail + 0.35f) << name << " against the bonus fish";
        }
        if (role == "bonus") {
            EXPECT_GT(at(i, kBand), at(i, kBandEdge) + 0.3f) << "a bright ring between dark edges";
        } else {
            EXPECT_LT(std::abs(at(i, kBand) - at(i, kBandEdge)), 0.3f)
                << name << ": no ring where the bonus fish has one";
        }
    }
}

}  // namespace
