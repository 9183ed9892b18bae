// Command lines that must be refused by name before the game runs, and runs whose
// saved progress must match what they report.
#include <gtest/gtest.h>

#include <string>

#include "game_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using tl::testing::RunGame;

namespace {

// Starts the game as a separate process and judges it by its exit status and the text it printed,
// both handed back by RunGame. Each test gets its own temporary root, so saved progress cannot
// leak between tests, while runs within one test share the data folder under it. That sharing lets
// a second process check what the first one saved. Refused arguments must exit with 2, while a bad
// setting is only reported and the run still ends with 0.
struct CommandLineTest : ::testing::Test {
    tl::testing::TempDir root{"tl-cmdline"};
    std::string game() const { return "--headless --data-dir " + (root.path() / "data").string(); }
};

TEST_F(CommandLineTest, FrameTimeMustBeAFiniteNumberFromATenThousandthToOneSecond) {
    // Covers non-numbers, infinities, zero, negatives and values just outside the range: 0.00005
    // is half the minimum and 1.5 is above the maximum.
    for (const char* dt : {"nan", "1e-30", "1e-300", "inf", "-inf", "0", "0.00005", "1.5", "-1"}) {
        auto r = RunGame(game() + " --frames 1 --frame-dt " + dt);
        EXPECT_EQ(r.status, 2) << dt << "\n" << r.out;
        EXPECT_NE(r.out.find("--frame-dt takes a finite number of seconds from 0.0001 to 1, got '" +
                             std::string(dt) + "'"),
                  std::string::npos)
            << dt << "\n"
            << r.out;
    }
    // Both ends of the range are themselves accepted.
    for (const char* dt : {"0.0001", "1"}) {
        auto r = RunGame(game() + " --frames 1 --frame-dt " + dt);
        EXPECT_EQ(r.status, 0) << dt << "\n" << r.out;
    }
}

TEST_F(CommandLineTest, ScriptPathThatIsAFolderIsAScriptError) {
    auto r = RunGame(game() + " --script " + root.path().string());
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("cannot read script " + root.path().string() + ": it is a folder"),
              std::string::npos)
        << r.out;
}

TEST_F(CommandLineTest, SettingsFileThatIsAFolderIsNamedAndTheDefaultsAreUsed) {
    // A folder stands exactly where the game looks for its settings file once XDG_CONFIG_HOME
    // points at the root.
    fs::path folder = root.path() / "tightline" / "settings.json";
    fs::create_directories(folder);
    auto r = RunGame(game(), "expect value Time.timeScale == 1\n",
                     "XDG_CONFIG_HOME=" + root.path().string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("settings: " + folder.string() + " is a folder, not a settings file"),
              std::string::npos)
        << r.out;
}

TEST_F(CommandLineTest, WindowSizeSettingOutOfRangeIsNamedAndTheDefaultUsed) {
    // Runs without --headless, unlike game(), so that a window is really created; the offscreen
    // driver spares the need for a display.
    auto r = RunGame(
        "--data-dir " + (root.path() / "data").string() + " --set window.width=100000 --frames 2",
        "", "SDL_VIDEODRIVER=offscreen");
    if (r.out.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no GL here: " << r.out;
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("too large"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("settings: window.width = 100000 is not a whole number of pixels from 64 "
                         "to 16384; using 1280"),
              std::string::npos)
        << r.out;
}

// The bot's last win of a process is paid by the results screen before it ends.
TEST_F(CommandLineTest, AutoplaysLastWinIsInTheSave) {
    auto r = RunGame(game() + " --autoplay --mode 1 --level 1 --runs 1");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_NE(r.out.find("run 1: mode 1 level 1: win,"), std::string::npos) << r.out;
    // A new process on the same data folder sees only what reached the disk, so exact amounts here
    // also catch a win paid twice.
    auto check = RunGame(game(), "expect prefs Coins int == 100\nexpect prefs Xp int == 50\n");
    EXPECT_EQ(check.status, 0) << check.out;
}

// A fresh save's sixth mode has no fish target: the report says so and does not
// count the run as lost.
TEST_F(CommandLineTest, AutoplaySaysALevelHadNoTarget) {
    auto r = RunGame(game() + " --autoplay --mode 6");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("run 1: mode 6 level 0: no target, "), std::string::npos) << r.out;
    // The count is printed against a target of 0.
    EXPECT_NE(r.out.find("/ 0), "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("mode 6: won 0 of 1 runs, 1 without a fish target, "), std::string::npos)
        << r.out;
}

}  // namespace
