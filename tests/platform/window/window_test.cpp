// The SDL window on the offscreen driver: events to the engine, sizes, frame time and
// PNG screenshots. Skips where no GL 3.3 context can be made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/ui/ui_screen.h"
#include "platform/window/window.h"

namespace {

// Opens a small window for each test. SetUp() skips when none can be created, and a skip there
// keeps the test body from running, so the bodies use window without checking it.
struct WindowTest : ::testing::Test {
    std::unique_ptr<tl::Engine> engine;
    std::unique_ptr<tl::Window> window;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        tl::EngineConfig c;
        c.settingArgs = {"window.width=320", "window.height=180", "window.vsync=false"};
        engine = std::make_unique<tl::Engine>(c);
        std::string error;
        window = tl::Window::Create(*engine, error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
    }
    void TearDown() override {
        // The window goes before the engine it was created with.
        window.reset();
        engine.reset();
    }
    // SDL_PushEvent copies the event into its queue, so the address of a by-value parameter is
    // enough.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event windowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    }
};

TEST_F(WindowTest, SizesComeFromTheSettings) {
    EXPECT_EQ(window->drawableSize(), tl::Vec2(320, 180));
    EXPECT_EQ(engine->service<tl::UiScreen>().size, tl::Vec2(320, 180));
    EXPECT_FALSE(window->fullscreen());
}

TEST_F(WindowTest, QuitAndFocusReachTheEngine) {
    window->pump();  // whatever the driver sent on opening
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(window->pump());
    EXPECT_TRUE(engine->applicationPaused()) << "losing focus pauses, as leaving an app does";
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    window->pump();
    EXPECT_FALSE(engine->applicationPaused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // pump() returns false once a quit has been handled; the focus events above left it true.
    EXPECT_FALSE(window->pump());
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(WindowTest, KeysArriveThroughPump) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    push(e);
    window->pump();
    EXPECT_TRUE(engine->input.GetKey("d"));
    // The axis is set after pump() alone, with no further call from the test.
    EXPECT_EQ(engine->input.GetAxis("Horizontal"), 1.0f);
}

TEST_F(WindowTest, FrameDeltaMeasuresRealTime) {
    // The first call has no earlier frame to measure from and gives a nominal sixtieth of a
    // second.
    EXPECT_FLOAT_EQ(window->frameDelta(), 1.0f / 60.0f);
    SDL_Delay(20);
    const float dt = window->frameDelta();
    // The bounds are loose on purpose: a little under the 20 ms delay for coarse timers, and far
    // above it for a busy machine.
    EXPECT_GE(dt, 0.015f);
    EXPECT_LT(dt, 5.0f);
}

TEST_F(WindowTest, ScreenshotWritesTheFrameAsPng) {
    auto* cam = engine->CreateObject("Camera")->AddComponent<tl::Camera>();
    cam->clearFlags = tl::Camera::Clear::SolidColor;
    cam->backgroundColor = {0.0f, 0.5f, 1.0f, 1.0f};
    const auto dir = std::filesystem::temp_directory_path() / "tl_window_test";
    const auto file = dir / "shot.png";
    // With the folder gone, a successful screenshot also shows that missing folders are created.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(window->screenshot(file));

    int w = 0, h = 0, n = 0;
    // The 4 asks for four channels per pixel whatever the file holds, so px[3] is always there to
    // read.
    unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    EXPECT_EQ(px[0], 0);
    // Half of 255 is 127.5, which may be stored as 127 or 128.
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(px[3], 255) << "opaque";
    stbi_image_free(px);
    window->present();
    std::filesystem::remove_all(dir);

    std::string error;
    // Folders cannot be created under /proc, so the write must fail and the message must name the
    // file.
    EXPECT_FALSE(window->screenshot("/proc/no/such/dir/shot.png", error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

TEST(WindowWithoutDisplay, SaysHowToRunInstead) {
    // With no display SDL would quietly fall back to its offscreen driver.
    const char* saved[] = {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                           std::getenv("SDL_VIDEODRIVER")};
    // The text is copied because pointers from getenv may not outlive the changes below.
    // Afterwards saved only tells whether a variable was set.
    const std::string copies[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                  saved[2] ? saved[2] : ""};
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    tl::Engine engine;
    std::string error;
    auto w = tl::Window::Create(engine, error);
    // In the same order as saved and copies, which share the index. The variables are restored
    // before any check or skip can leave the test, so later tests see the environment unchanged,
    // and one that was unset stays unset.
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    for (int i = 0; i < 3; ++i)
        if (saved[i]) setenv(names[i], copies[i].c_str(), 1);
    if (w) GTEST_SKIP() << "this machine has a display device SDL can use directly";
    EXPECT_NE(error.find("no display: run with --headless or set DISPLAY"), std::string::npos)
        << error;
}

}  // namespace
