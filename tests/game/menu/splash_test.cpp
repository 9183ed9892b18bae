// The splash card's three seconds and the two-second hand-over to it.
#include "game/menu/scene_load.h"
#include "menu_scene.h"

namespace {

std::string Active(tl::Engine& e) {
    return e.scenes.activeScene()->name();
}

TEST_F(MenuScene, SplashOpensTheMenuAfterThreeSecondsEvenFromAPausedLevel) {
    // A scale of zero would hold back the splash timer, so the splash has to set it to 1 itself.
    engine->time.timeScale = 0.0f;
    engine->scenes.loadNow("SplashScene");
    engine->frames(1);
    EXPECT_EQ(engine->time.timeScale, 1.0f);
    // The counts fit sixty frames a second: 171 frames are 2.85 seconds, still on the splash, and
    // 183 are 3.05, past the change.
    engine->frames(170);
    EXPECT_EQ(Active(*engine), "SplashScene");
    engine->frames(12);
    EXPECT_EQ(Active(*engine), "Menu");
}

struct HandOverCase {
    float timeScale;
    bool reached;
};

class HandOver : public MenuScene, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, SceneLoadOpensTheSplashTwoSecondsLater) {
    engine->scenes.loadNow("GameOverScene");
    engine->frames(1);
    // Set after the scene has loaded and run a frame. The hand-over does not restore the scale, so
    // at zero its two seconds never pass and the scene stays.
    engine->time.timeScale = GetParam().timeScale;
    engine->CreateObject("Loader")->AddComponent<SceneLoad>();
    engine->frames(115);
    EXPECT_EQ(Active(*engine), "GameOverScene");
    engine->frames(10);
    EXPECT_EQ(Active(*engine), GetParam().reached ? "SplashScene" : "GameOverScene");
    // The splash still runs its own three seconds before the menu.
    if (GetParam().reached) {
        engine->frames(185);
        EXPECT_EQ(Active(*engine), "Menu");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandOver,
                         ::testing::Values(HandOverCase{1.0f, true}, HandOverCase{0.0f, false}));

}  // namespace
