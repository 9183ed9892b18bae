// A whole round with nothing but a game controller, through the window's own input
// code: the pad and stick steer the focus through the menu's panels, A presses, the
// level is played with the shoulder and face buttons, the results screen leads back
// to the menu and B leaves the game as the back key does.
#include <gtest/gtest.h>

#include <string>

#include "game/fishing/fish_script.h"
#include "game/level/game_manager.h"
#include "game/level/game_over_control.h"
#include "game/state/prefs_keys.h"
#include "menu_scene.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_screen.h"
#include "platform/window/detail/sdl_input.h"

namespace {

struct ControllerPlayTest : MenuScene {
    std::unique_ptr<tl::detail::SdlInput> pad;

    void SetUp() override {
        MenuScene::SetUp();
        pad = std::make_unique<tl::detail::SdlInput>(*engine);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        pad->handle(e);
    }
    void stick(float x, float y) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = static_cast<Sint16>(x * 32767);
        pad->handle(e);
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        e.caxis.value = static_cast<Sint16>(-y * 32767);  // SDL: down is +
        pad->handle(e);
    }
    // Frames as the window runs them: events, then the pump's axes, then the frame.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            pad->finishPump(engine->config().frameDt);
            engine->frames(1);
        }
    }
    void tap(SDL_GameControllerButton b) {
        button(b, true);
        frames();
        button(b, false);
        frames();
    }
    tl::UiEventSystem& ui() { return engine->service<tl::UiEventSystem>(); }
    tl::UiRect rectOf(const tl::GameObject& go) {
        return tl::PlacementOf(go, engine->service<tl::UiScreen>().size)->pixels();
    }
    // Steers towards the button with the pad, one push at a time, the stick now and then.
    bool focusOn(const tl::GameObject& target) {
        for (int step = 0; step < 16; ++step) {
            tl::Button* f = ui().focused();
            if (f && &f->gameObject() == &target) return true;
            if (!f) {
                tap(SDL_CONTROLLER_BUTTON_A);  // the first press shows where focus is
                continue;
            }
            const tl::Vec2 d = rectOf(target).center() - rectOf(f->gameObject()).center();
            const bool across = std::abs(d.x) > std::abs(d.y);
            if (step % 3 == 2) {
                stick(across ? (d.x > 0 ? 1.0f : -1.0f) : 0.0f,
                      across ? 0.0f : (d.y > 0 ? -1.0f : 1.0f));
                frames();
                stick(0, 0);
                frames();
            } else {
                tap(across ? (d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                      : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                           : (d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                      : SDL_CONTROLLER_BUTTON_DPAD_UP));
            }
        }
        return false;
    }
    bool press(const tl::GameObject& target) {
        if (!focusOn(target)) return false;
        tap(SDL_CONTROLLER_BUTTON_A);
        return true;
    }
    bool anyFishBitten() {
        for (int i = 0;; ++i) {
            auto* fish = FindComponent<FishScript>(*engine, "FishScript", i);
            if (!fish) return false;
            if (fish->aistate == FishState::Bitten) return true;
        }
    }
    bool runUntilScene(const std::string& name, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (engine->scenes.activeScene() && engine->scenes.activeScene()->name() == name)
                return true;
            frames();
        }
        return false;
    }
};

TEST_F(ControllerPlayTest, AWholeRoundWithTheControllerAlone) {
    MenuManager& m = open();
    ASSERT_TRUE(press(object("Canvas/MenuButtons/Play")));
    ASSERT_TRUE(m.RodeSelection->activeInHierarchy());
    ASSERT_TRUE(press(*m.GunPlay));
    ASSERT_TRUE(m.ModeSelection->activeInHierarchy());
    ASSERT_TRUE(press(object("Canvas/ModeSelection/Mode1")));
    ASSERT_EQ(prefs().getInt(Keys::Mode), 1);
    ASSERT_TRUE(press(m.LevelButtons[0]->gameObject()));
    ASSERT_TRUE(runUntilScene("GamePlay", 60 * 30));
    frames(2);

    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(press(*engine->scenes.activeScene()->find("Canvas/StartPanal/Box/Start")));
    EXPECT_TRUE(gm->isUpdate) << "the level runs";

    // X throws (pressed and let go), RB winds in; a cast that no fish takes is wound
    // in and thrown again, until the catch that wins level 1.
    bool won = false;
    for (int cast = 0; cast < 6 && !won; ++cast) {
        tap(SDL_CONTROLLER_BUTTON_X);
        for (int i = 0; i < 60 * 3 && !anyFishBitten(); ++i) frames();
        button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
        won = runUntilScene("GameOverScene", 60 * 8);
        button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
        frames();
    }
    ASSERT_TRUE(won) << "the catch wins level 1";
    frames(10);
    auto* results = FindComponent<GameOverControl>(*engine, "GameOverControl");
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->levelComplete->activeInHierarchy());

    // The first win asks for a rating, over the results: it has the focus.
    if (results->RateUs && results->RateUs->activeInHierarchy()) {
        ASSERT_NE(ui().focused(), nullptr);
        EXPECT_EQ(ui().focused()->gameObject().path(), "Canvas/RateUs/Window/Yes");
        ASSERT_TRUE(press(*engine->scenes.activeScene()->find("Canvas/RateUs/Window/No")));
    }
    ASSERT_TRUE(press(*engine->scenes.activeScene()->find("Canvas/LevelComplete/Menu")));
    ASSERT_TRUE(runUntilScene("Menu", 60 * 30));
    frames(2);
    EXPECT_FALSE(engine->quitRequested());
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(engine->quitRequested()) << "B is the back key";
    EXPECT_EQ(prefs().getString(Keys::Home), Keys::False);
}

TEST_F(ControllerPlayTest, TheRightStickLooksAround) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    e.caxis.value = 32767;
    pad->handle(e);
    pad->finishPump(0.05f);
    const float x = engine->input.GetAxis("Mouse X");
    EXPECT_NEAR(x, 0.05f * engine->settings.getFloat("input.stickLook"), 1e-4f);
    engine->input.endFrame();
    pad->finishPump(0.0f);
    EXPECT_EQ(engine->input.GetAxis("Mouse X"), 0.0f) << "no time held, no turn";
    e.caxis.value = 2000;  // inside the dead zone
    pad->handle(e);
    engine->input.endFrame();
    pad->finishPump(0.05f);
    EXPECT_EQ(engine->input.GetAxis("Mouse X"), 0.0f);
}

}  // namespace
