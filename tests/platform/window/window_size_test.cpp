/*
 * Checks how a window's size is taken from the settings when a side is out of range or not whole.
 * The first test loads the defaults, applies one argument over them and compares the size and the
 * log. The second takes an oversized width through Window::Create to the drawable size.
 */
#include "platform/window/window_size.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/window/window.h"

namespace {

const std::filesystem::path kDefaults = std::filesystem::path(TL_ASSETS_DIR) / "settings.json";

TEST(WindowSizeTest, ASideNoWindowCanHaveIsNamedAndItsDefaultUsed) {
    // Each case sets one side, and the other keeps its default. A zero fraction is still whole, so
    // 1024.0 gives 1024, while 600.5 falls back to 720.
    struct Case {
        const char* arg;
        int width, height;
        const char* error;  // empty: none
    } cases[] = {
        {"window.width=800", 800, 720, ""},
        {"window.height=1024.0", 1280, 1024, ""},
        {"window.width=100000", 1280, 720,
         "settings: window.width = 100000 is not a whole number of pixels from 64 to 16384; "
         "using 1280"},
        {"window.height=10", 1280, 720, "settings: window.height = 10 is not"},
        {"window.width=1e300", 1280, 720, "window.width = 1e+300 is not"},
        {"window.width=-5", 1280, 720, "window.width = -5 is not"},
        {"window.height=600.5", 1280, 720, "window.height = 600.5 is not"},
    };
    for (const Case& c : cases) {
        // A fresh log for each case, so that a message from an earlier one cannot satisfy or spoil
        // the check.
        tl::Log log;
        log.setStderr(false);
        tl::Settings settings;
        ASSERT_TRUE(settings.loadDefaults(kDefaults, log));
        ASSERT_TRUE(settings.applyArg(c.arg, log)) << c.arg;
        tl::WindowSize size = tl::WindowSize::FromSettings(settings, log);
        EXPECT_EQ(size.width, c.width) << c.arg;
        EXPECT_EQ(size.height, c.height) << c.arg;
        if (*c.error == '\0') {
            EXPECT_TRUE(log.captured().empty()) << c.arg;
        } else {
            EXPECT_TRUE(log.capturedContains(c.error)) << c.arg;
        }
    }
}

TEST(WindowSizeTest, AWindowTooLargeForTheVideoLayerOpensAtTheDefaultSize) {
    // Set before Create(), because SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    tl::EngineConfig c;
    c.settingArgs = {"window.width=100000", "window.vsync=false"};
    tl::Engine engine(c);
    std::string error;
    auto window = tl::Window::Create(engine, error);
    if (!window) {
        // A missing GL context only skips the test, but a "too large" error means the default was
        // not used, and that must fail.
        ASSERT_EQ(error.find("too large"), std::string::npos) << error;
        GTEST_SKIP() << "no GL context: " << error;
    }
    EXPECT_EQ(window->drawableSize(), tl::Vec2(1280, 720));
}

}  // namespace
