// Full screen on an X server with no window manager (its own Xvfb): the switch must
// cover the display for real, not only in what SDL reports, and come back. Skips
// where Xvfb or a GL context is missing.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui_screen.h"
#include "platform/window/detail/drawable_readback.h"
#include "platform/window/window.h"

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
// Has to match the screen size passed to Xvfb below.
const tl::Vec2 kDisplay{800, 600};

// An X server of our own; its display number, or -1.
struct OwnXServer {
    pid_t pid = -1;
    int display = -1;

    OwnXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        // The child becomes the X server and reports through the pipe. The parent waits for that
        // report, so the server takes connections by the time the constructor ends.
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDERR_FILENO);
            execl(kXvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit leaves without running the exit handlers copied
            // from the test process, and the closing pipe tells the parent to stop waiting.
            _exit(127);
        }
        // The parent has to drop its write end, or a server that dies early would never show as
        // end of file and the loop would sit out its timeout.
        close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        std::string line;
        char c = 0;
        // It writes its display number once it takes connections.
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        close(fds[0]);
        // With nothing read, after a failed start or ten seconds of silence, display stays at -1
        // and open() skips.
        if (!line.empty()) display = std::atoi(line.c_str());
    }
    ~OwnXServer() {
        // The guard matters: kill with a pid of -1 would signal every process the user may signal.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        // Waits for the server to end, so that no zombie process stays behind.
        waitpid(pid, nullptr, 0);
    }
};

struct FullscreenTest : ::testing::Test {
    std::unique_ptr<OwnXServer> server;
    std::unique_ptr<tl::Engine> engine;
    std::unique_ptr<tl::Window> window;

    void open(bool fullscreenSetting) {
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "no " << kXvfb;
        server = std::make_unique<OwnXServer>();
        if (server->display < 0) GTEST_SKIP() << "Xvfb did not start";
        // Both variables have to be set before the window is created, as SDL picks its driver and
        // display when its video part starts.
        setenv("DISPLAY", (":" + std::to_string(server->display)).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        tl::EngineConfig c;
        c.settingArgs = {
            "window.width=320", "window.height=180", "window.vsync=false",
            std::string("window.fullscreen=") + (fullscreenSetting ? "true" : "false")};
        engine = std::make_unique<tl::Engine>(c);
        std::string error;
        window = tl::Window::Create(*engine, error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
        if (!Real()) GTEST_SKIP() << "the drawable cannot be read back (not GLX)";
    }
    void TearDown() override {
        // Goes in reverse order of creation: the window uses the engine, and both need the X
        // server to be running while they close.
        window.reset();
        engine.reset();
        server.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // The window's size as the X server has it.
    std::optional<tl::Vec2> Real() const {
        return tl::detail::ReadBackDrawableSize(window->sdlWindow());
    }
    // Compares three views that can drift apart: the size the X server holds, the size drawn to,
    // and the size the interface lays out for. A switch that updates only some of them fails here.
    void expectSize(tl::Vec2 size, const char* when) {
        EXPECT_EQ(Real(), size) << when << ": the real window";
        EXPECT_EQ(window->drawableSize(), size) << when << ": what is drawn";
        EXPECT_EQ(engine->service<tl::UiScreen>().size, size) << when << ": the interface";
    }
};

TEST_F(FullscreenTest, CoversTheDisplayWithoutAWindowManagerAndComesBack) {
    open(false);
    expectSize({320, 180}, "windowed");
    window->setFullscreen(true);
    EXPECT_TRUE(window->fullscreen());
    // The window grows from 320 by 180 to the whole 800 by 600, and the last check wants the old
    // size back.
    expectSize(kDisplay, "full screen");
    window->setFullscreen(false);
    EXPECT_FALSE(window->fullscreen());
    expectSize({320, 180}, "windowed again");
}

// Here setFullscreen is never called: the setting alone must give the full display size from the
// start.
TEST_F(FullscreenTest, TheSettingStartsFullScreen) {
    open(true);
    EXPECT_TRUE(window->fullscreen());
    expectSize(kDisplay, "started full screen");
}

}  // namespace
