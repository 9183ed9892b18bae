// SDL events to named input and pointer events, fed by hand (no display needed).
#include "platform/window/detail/sdl_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/window/detail/key_names.h"

namespace {

// Fixture that feeds hand-built SDL events straight to handle() and watches two results: the named
// state in engine.input and the pointer events the sink collects. The engine is declared first
// because input is constructed with it, and members are destroyed in reverse order.
struct SdlInputTest : ::testing::Test {
    tl::Engine engine;
    tl::detail::SdlInput input{engine};
    std::vector<tl::PointerEvent> events;
    // Answer given to the sink's second callback for whatever pointer id it asks about; a test
    // sets it before the press.
    bool pressLandsOnUi = false;

    void SetUp() override {
        input.setPointerSink({[this](const tl::PointerEvent& e) { events.push_back(e); },
                              [this](int) { return pressLandsOnUi; }});
        // Mouse positions and steps are multiplied by the first argument. Finger positions, which
        // SDL gives as fractions of the window, are multiplied by the second. So mouse (10, 20)
        // becomes (20, 40) and finger (0.1, 0.2) becomes (100, 100).
        input.setScale(tl::Vec2(2.0f), tl::Vec2(1000.0f, 500.0f));  // a high-DPI screen
        input.setLookScale(0.1f);
    }
    void key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        input.handle(e);
    }
    void mouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        input.handle(e);
    }
    // The position and the step are passed on as given, so the caller keeps them consistent: from
    // (10, 20) to (15, 20) the step is (5, 0).
    void mouseMove(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        input.handle(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.handle(e);
    }
};

TEST_F(SdlInputTest, KeysByNameAndTheBackKeyIsEscape) {
    const struct {
        SDL_Keycode key;
        const char* name;
    } cases[] = {{SDLK_SPACE, "space"},    {SDLK_ESCAPE, "escape"}, {SDLK_w, "w"},
                 {SDLK_LEFT, "left"},      {SDLK_RETURN, "return"}, {SDLK_LSHIFT, "left shift"},
                 {SDLK_AC_BACK, "escape"}, {SDLK_F1, "f1"}};
    for (const auto& c : cases) EXPECT_EQ(tl::detail::KeyName(c.key), c.name);

    key(SDLK_SPACE, true);
    EXPECT_TRUE(engine.input.GetButtonDown("Jump"));
    key(SDLK_SPACE, true, /*repeat=*/true);
    // Ending the frame clears the edge left by the real press, so a repeat sent after it would
    // show in GetKeyDown if it counted as a press.
    engine.input.endFrame();
    key(SDLK_SPACE, true, /*repeat=*/true);
    EXPECT_FALSE(engine.input.GetKeyDown("space")) << "auto-repeat is no new press";
    EXPECT_TRUE(engine.input.GetKey("space"));
    key(SDLK_SPACE, false);
    EXPECT_TRUE(engine.input.GetKeyUp("space"));
}

TEST_F(SdlInputTest, MovementAxesFromKeysAndArrows) {
    key(SDLK_w, true);
    key(SDLK_LEFT, true);
    // The key axes are read after finishPump(), once the whole batch of events has been handled.
    input.finishPump();
    EXPECT_EQ(engine.input.GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(engine.input.GetAxis("Horizontal"), -1.0f);
    // The left arrow is still held, so its -1 and the +1 of d add up to 0.
    key(SDLK_d, true);
    input.finishPump();
    EXPECT_EQ(engine.input.GetAxis("Horizontal"), 0.0f) << "left and right cancel";

    // A value set by someone else (the script driver) stands until the keys change.
    engine.input.setAxis("Vertical", 0.5f);
    input.finishPump();
    EXPECT_EQ(engine.input.GetAxis("Vertical"), 0.5f);
    // Releasing w changes the keys, so the next finishPump() writes the axis again and replaces
    // the 0.5.
    key(SDLK_w, false);
    input.finishPump();
    EXPECT_EQ(engine.input.GetAxis("Vertical"), 0.0f);
}

TEST_F(SdlInputTest, ControllerStickHasADeadZone) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL reports a stick pushed forward as negative Y, so the sign is turned round: full travel
    // of -32767 reads as Vertical +1.
    e.caxis.value = -32767;  // pushed forward
    input.handle(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // About 0.09 of full travel, which must read as 0 and not as a slow drift.
    e.caxis.value = 3000;  // resting drift
    input.handle(e);
    input.finishPump();
    EXPECT_FLOAT_EQ(engine.input.GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(engine.input.GetAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, MouseIsPointerZeroInDrawablePixels) {
    mouseButton(true, 10, 20);
    mouseMove(15, 20, 5, 0);
    mouseButton(false, 15, 20);
    mouseMove(30, 30, 15, 10);  // no button: the interface still hears it move
    // An ASSERT, because the checks below index up to events[3] and would read past the end if
    // fewer had arrived.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, tl::PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].id, 0);
    EXPECT_EQ(events[0].pixel, tl::Vec2(20, 40));
    EXPECT_EQ(events[1].kind, tl::PointerEvent::Kind::Move);
    EXPECT_EQ(events[2].kind, tl::PointerEvent::Kind::Up);
    EXPECT_EQ(events[3].kind, tl::PointerEvent::Kind::Move);
}

TEST_F(SdlInputTest, DragLooksOnlyWhenThePressMissedTheInterface) {
    for (bool onUi : {false, true}) {
        SCOPED_TRACE(onUi ? "pressed on a button" : "pressed on the scene");
        pressLandsOnUi = onUi;
        // Starts a new frame so that the first pass's look motion cannot carry over into the
        // second pass, which expects 0.
        engine.input.endFrame();
        mouseButton(true, 100, 100);
        // Holds in both passes: a press on the interface still counts as the left button, and only
        // the look motion is withheld.
        EXPECT_TRUE(engine.input.GetMouseButton(0));
        mouseMove(110, 95, 10, -5);
        const float x = engine.input.GetAxis("Mouse X"), y = engine.input.GetAxis("Mouse Y");
        mouseButton(false, 110, 95);
        if (onUi) {
            EXPECT_EQ(x, 0.0f);
            EXPECT_EQ(y, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(x, 10 * 2 * 0.1f);  // points to pixels, then the look scale
            // Window y grows downwards, so the step of -5 is negated: 5 * 2 * 0.1 gives 1.
            EXPECT_FLOAT_EQ(y, 5 * 2 * 0.1f) << "moving up is positive";
        }
    }
}

TEST_F(SdlInputTest, EachFingerIsItsOwnPointerAndIdsAreReused) {
    // SDL's own finger ids are mapped to small pointer ids that start at 1, since 0 is the mouse.
    finger(SDL_FINGERDOWN, 77, 0.1f, 0.2f);
    finger(SDL_FINGERDOWN, 78, 0.9f, 0.8f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, 1);
    EXPECT_EQ(events[0].pixel, tl::Vec2(100, 100));
    EXPECT_EQ(events[1].id, 2);
    EXPECT_TRUE(engine.input.GetMouseButton(0)) << "a finger doubles as the left button";
    finger(SDL_FINGERUP, 77, 0.1f, 0.2f);
    EXPECT_TRUE(engine.input.GetMouseButton(0)) << "one finger is still down";
    // Finger 78 still holds id 2, so the new finger takes 1 again and not 3.
    finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f);
    EXPECT_EQ(events.back().id, 1) << "the lifted finger's id is free again";
    finger(SDL_FINGERUP, 78, 0.9f, 0.8f);
    finger(SDL_FINGERUP, 79, 0.5f, 0.5f);
    EXPECT_FALSE(engine.input.GetMouseButton(0));
    // Finger 80 has no pointer id, so its motion adds no event and the last entry is still the Up
    // of finger 79.
    finger(SDL_FINGERMOTION, 80, 0.5f, 0.5f);  // never went down
    EXPECT_EQ(events.back().kind, tl::PointerEvent::Kind::Up);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreIgnored) {
    // SDL marks mouse events it makes from touches with this id. Taking them too would report one
    // touch twice, as a finger and as pointer 0.
    mouseButton(true, 10, 10, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(engine.input.GetMouseButton(0));
}

TEST_F(SdlInputTest, ReleaseAllLiftsPointersAndKeys) {
    key(SDLK_a, true);
    mouseButton(true, 10, 10);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    input.finishPump();
    // Drops the two Down events, so that what follows comes from releaseAll() alone: one Up for
    // the mouse and one for the finger.
    events.clear();
    input.releaseAll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, tl::PointerEvent::Kind::Up);
    EXPECT_EQ(events[1].kind, tl::PointerEvent::Kind::Up);
    EXPECT_FALSE(engine.input.GetKey("a"));
    // Reads 0 without another finishPump(), so releaseAll() must bring the axes up to date itself.
    EXPECT_EQ(engine.input.GetAxis("Horizontal"), 0.0f);
}

}  // namespace
