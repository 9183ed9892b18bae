// The real executable, run as a player or a script would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// The status stays -1 unless the command exited normally, so a crash cannot pass for one of the
// expected exit codes.
struct Outcome {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// Runs the binary through the shell and waits for it to end. The arguments go into the command
// line unquoted, so each caller must pass text the shell splits as intended.
Outcome Tightline(const std::string& args, const std::string& script = "",
                  const std::string& envPrefix = "") {
    // The process id and a random number keep script files apart between test processes and
    // between calls in one test.
    fs::path tmp = fs::temp_directory_path() / ("tl_app_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(std::random_device{}()));
    // The prefix is joined on directly, so it must end in a space.
    std::string cmd = envPrefix + std::string(TL_BINARY) + " " + args;
    if (!script.empty()) {
        // The unnamed stream closes at the end of this statement, so the script is fully written
        // before the program starts.
        std::ofstream(tmp.string() + ".script") << script;
        cmd += " --script " + tmp.string() + ".script";
    }
    cmd += " 2>&1";
    Outcome r;
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    // Does no harm when there was no script: removing a file that does not exist is not an error.
    fs::remove(tmp.string() + ".script");
    return r;
}

// Gives each test its own data directory, named after the process and the test. It lasts through
// all runs within a test, so saved values carry from one run to the next unless the test clears
// it.
struct AppTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tl_app_data_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string headless() const { return "--headless --data-dir " + dir.string(); }
};

TEST_F(AppTest, FreshRunStartsWithNoLevelChosen) {
    // The exit status carries the verdict: 0 means each expectation in the script held.
    Outcome r = Tightline(headless(),
                          "expect value GameConstants.currentLevelNumber == 1\n"
                          "expect value GameConstants.currentModeNumber == 0\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

// Three processes share one data directory. The first writes 250, the second finds it, and the
// third asks for 251 to show that a wrong value really fails, with status 1 and the value found.
TEST_F(AppTest, FlushedValueIsThereInTheNextRun) {
    Outcome first = Tightline(headless(), "prefs set Coins int 250\nprefs flush\n");
    ASSERT_EQ(first.status, 0) << first.out;
    Outcome second = Tightline(headless(), "expect prefs Coins int == 250\n");
    EXPECT_EQ(second.status, 0) << second.out;
    Outcome third = Tightline(headless(), "expect prefs Coins int == 251\n");
    EXPECT_EQ(third.status, 1);
    EXPECT_NE(third.out.find("expect failed at line 1: expect prefs Coins int == 251: got 250"),
              std::string::npos)
        << third.out;
}

// Status 2 marks a script that cannot be carried out, as against 1 for an expectation that failed.
// The first case puts a good line ahead of the bad one, so the number reported has to be 2.
TEST_F(AppTest, ScriptErrorsExitTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"frames 1\nfly away\n", "script error at line 2: fly away: unknown command"},
        {"expect value NoSuchClass.x == 1\n", "unknown class"},
        {"expect value GameConstants.nothing == 1\n", "unknown class \"GameConstants\""},
        {"call GameConstants\n", "line 1"},
        {"expect text \"unterminated\n", "unterminated string"},
    };
    for (const Case& c : cases) {
        Outcome r = Tightline(headless(), c.script);
        EXPECT_EQ(r.status, 2) << c.script << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.script << r.out;
    }
}

TEST_F(AppTest, GarbagePrefsFileIsMovedAsideAndTheRunGoesOn) {
    {
        std::ofstream f(dir / "prefs.db", std::ios::binary);
        // Repeatable junk: the bytes run 0, 239, 222 and on. The factor is odd, so all 256 values
        // occur before the pattern repeats.
        for (int i = 0; i < 4096; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
    }
    // Writing and reading back in the same run shows that the replacement store works, not merely
    // that the program survived.
    Outcome r =
        Tightline(headless(), "prefs set Xp int 5\nprefs flush\nexpect prefs Xp int == 5\n");
    EXPECT_EQ(r.status, 0) << r.out;
    bool movedAside = false;
    // Only the start of the name is compared; what follows the dash is left open.
    for (auto& e : fs::directory_iterator(dir))
        movedAside |= e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_TRUE(movedAside);
    EXPECT_NE(r.out.find("[error]"), std::string::npos) << r.out;
}

TEST_F(AppTest, MalformedSceneFileExitsNonZeroNamingFileObjectAndField) {
    // Builds a small assets directory with the real settings and a single scene whose fontSize is
    // a string. The error must give the object's path from its root, Canvas/Label, as well as the
    // file and the field.
    fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    fs::copy(fs::path(TL_ASSETS_DIR) / "settings.json", assets / "settings.json");
    std::ofstream(assets / "scenes" / "build.json") << R"({"scenes": ["Broken"]})";
    std::ofstream(assets / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "Canvas", "children": [{"name": "Label",
              "components": [{"type": "Text", "fontSize": "big"}]}]}]})";
    Outcome r = Tightline(headless() + " --assets-dir " + assets.string() + " --frames 2");
    EXPECT_NE(r.status, 0);
    for (const char* part : {"Broken.json", "Canvas/Label", "fontSize"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << " in " << r.out;
}

TEST_F(AppTest, HelpVersionAndBadOptions) {
    // Run without --headless or a data directory, so these options have to work with neither.
    EXPECT_EQ(Tightline("--help").status, 0);
    Outcome v = Tightline("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_NE(v.out.find("tightline "), std::string::npos);
    Outcome bad = Tightline("--frobnicate");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("unknown option"), std::string::npos);
    // Numbers out of range or not whole are refused by name, not cast.
    for (const char* args : {"--runs 0", "--seed -1", "--frames 1e30", "--level 2.5", "--mode -3",
                             "--frames 99999999999"}) {
        // The values fail in different ways: 2.5 is not whole, -1 is below the range, and 1e30 and
        // 99999999999 are too large for a 32-bit integer.
        Outcome r = Tightline(std::string("--headless ") + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("takes a whole number"), std::string::npos) << args << "\n" << r.out;
    }
}

// A tap lands where the player sees the button, headless and in a window, on the
// screen the settings give: the help panel's button moves with the layout.
TEST_F(AppTest, TapsHitTheButtonOnTheScreenOfEitherRun) {
    // The button's place scales with the screen: half of 640 525 is 320 262.5, written as 320 262.
    const struct {
        bool window;
        int width, height;
        const char* button;  // the help panel's GOT IT, in points
    } cases[] = {{false, 1280, 720, "640 525"},
                 {false, 640, 360, "320 262"},
                 {true, 1280, 720, "640 525"},
                 {true, 640, 360, "320 262"}};
    for (const auto& c : cases) {
        const std::string where = std::string(c.window ? "window " : "headless ") +
                                  std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(where);
        // Removed and not made again, so each case starts with no data directory and no saved
        // values from the case before.
        fs::remove_all(dir);
        std::string args = (c.window ? "--data-dir " + dir.string() : headless()) +
                           " --scene GamePlay --set window.vsync=false --set window.width=" +
                           std::to_string(c.width) +
                           " --set window.height=" + std::to_string(c.height);
        // The tap at 10 10 misses on purpose: the panel must stay open, which shows that the later
        // tap closes it by hitting the button. The windowed cases name the offscreen driver in the
        // environment, since Window::Create refuses it when SDL merely fell back to it.
        Outcome r = Tightline(args,
                              "prefs set Mode int 3\n"
                              "prefs set LevelBoat int 5\n"
                              "load GamePlay\n"
                              "expect active GameManager.HelpBg true\n"
                              "tap 10 10\n"
                              "expect active GameManager.HelpBg true\n"
                              "tap " +
                                  std::string(c.button) +
                                  "\n"
                                  "expect active GameManager.HelpBg false\n"
                                  "expect value GameManager.isUpdate == true\n",
                              c.window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "");
        // A machine without a usable GL context cannot run the windowed cases; they are reported
        // and passed over, while the headless ones still count.
        if (c.window && r.status == 1 && r.out.find("OpenGL") != std::string::npos) {
            std::cout << where << ": no GL context here, not run\n";
            continue;
        }
        // Prints the last 3000 characters at most. The comparison comes first because the sizes
        // are unsigned and a short output would wrap around.
        EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    }
}

TEST_F(AppTest, WindowWithoutDisplaySaysSo) {
    // Both display variables are removed and the x11 driver is forced, so SDL has no server to
    // connect to and cannot choose another driver.
    Outcome r = Tightline("--data-dir " + dir.string() + " --frames 1", "",
                          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("display"), std::string::npos) << r.out;
}

// The bot's report is what scripts/bench and scripts/soak read: a line a run, a
// memory line a pass, a line a mode and the closing figures.
TEST_F(AppTest, AutoplayReportsEveryRunPassAndMode) {
    // With one mode and one level chosen, a pass is a single run, so two runs give two passes. One
    // fish in the first run and two in the mode's total leave one for the second.
    Outcome r = Tightline(headless() + " --autoplay --mode 1 --level 1 --runs 2");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* line : {"run 1: mode 1 level 1: win, 1 fish (1 / 1), ",
                             "run 2: mode 1 level 1: win, ", "pass 1: rss ", "pass 2: rss ",
                             "mode 1: won 2 of 2 runs, 2 fish, ", "autoplay: 2 runs in "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // The bot must stop at the count given and keep to the mode given.
    EXPECT_EQ(r.out.find("run 3:"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("mode 2:"), std::string::npos) << r.out;
}

TEST_F(AppTest, AutoplayRefusesALevelThatIsNotThere) {
    // The choice has to be refused before play begins: status 2, and no line for a first run.
    for (const char* args :
         {" --autoplay --mode 9", " --autoplay --mode 1 --level 21", " --autoplay --runs 0"}) {
        Outcome r = Tightline(headless() + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
        EXPECT_EQ(r.out.find("run 1:"), std::string::npos) << args;
    }
}

// A scripted level of the lake: a cast, a chase, a fish wound in, the clock running.
// The seed places the fish and steers them.
const char* const kScriptedLevel =
    "prefs set Mode int 1\n"
    "prefs set Level int 2\n"
    "load GamePlay\n"
    "call GameManager.StartingGame\n"
    "frames 30\n"
    "call FisherScript.onPointerDownThrowButton\n"
    "frames 1\n"
    "call FisherScript.onPointerUpThrowButton\n"
    "seconds 1.5\n"
    "call FisherScript.onPointerDownBackReelButton\n"
    "seconds 3\n"
    "print hash\n";

// The hash a run printed, or "" when it printed none.
std::string PrintedHash(const std::string& out) {
    // The digits start five characters on, past the word and its space. A cut-off line gives a
    // shorter string, which the callers catch by checking for 16 characters.
    const size_t at = out.find("hash ");
    return at == std::string::npos ? "" : out.substr(at + 5, 16);
}

TEST_F(AppTest, TheSameSeedAndFrameTimePlayTheSameGame) {
    std::string hashes[2];
    for (int run = 0; run < 2; ++run) {
        // Saved values from the first run would change the starting state of the second, so both
        // begin from nothing.
        fs::remove_all(dir);
        Outcome r =
            Tightline(headless() + " --scene Menu --seed 7 --frame-dt 0.0166667", kScriptedLevel);
        ASSERT_EQ(r.status, 0) << r.out;
        hashes[run] = PrintedHash(r.out);
        // Without this check two runs that printed no hash would compare as equal.
        ASSERT_EQ(hashes[run].size(), 16u) << r.out;
        EXPECT_EQ(hashes[run].find_first_not_of("0123456789abcdef"), std::string::npos) << r.out;
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    // The printed hash is what `expect hash` compares with, in either case.
    fs::remove_all(dir);
    std::string upper = hashes[0];
    // The cast matters because toupper() is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Outcome same = Tightline(headless() + " --scene Menu --seed 7 --frame-dt 0.0166667",
                             std::string(kScriptedLevel) + "expect hash == " + upper + "\n");
    EXPECT_EQ(same.status, 0) << same.out;
}

TEST_F(AppTest, ADifferentSeedOrFrameTimePlaysAnotherGame) {
    // EXPECT is used here because a fatal ASSERT returns without a value, which a lambda returning
    // a string cannot do.
    auto hashOf = [&](const std::string& args) {
        fs::remove_all(dir);
        Outcome r = Tightline(headless() + " --scene Menu " + args, kScriptedLevel);
        EXPECT_EQ(r.status, 0) << args << "\n" << r.out;
        return PrintedHash(r.out);
    };
    const std::string base = hashOf("--seed 7 --frame-dt 0.0166667");
    // The base must be a full hash, or the comparisons below would say nothing about the game.
    ASSERT_EQ(base.size(), 16u);
    // Only one input changes at a time, first the seed and then the frame time, so each is shown
    // to matter by itself.
    EXPECT_NE(hashOf("--seed 8 --frame-dt 0.0166667"), base);
    EXPECT_NE(hashOf("--seed 7 --frame-dt 0.02"), base);
    // A run that ends elsewhere fails the expectation and says what it got instead.
    fs::remove_all(dir);
    // Seed 8 is played against the hash of seed 7. Status 1 shows that the line was understood and
    // the comparison failed.
    Outcome r = Tightline(headless() + " --scene Menu --seed 8 --frame-dt 0.0166667",
                          std::string(kScriptedLevel) + "expect hash == " + base + "\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("expect hash == " + base + ": got "), std::string::npos) << r.out;
}

TEST_F(AppTest, AHashExpectationNeedsSixteenHexDigits) {
    // In order: too few digits, a sixteenth character that is not hexadecimal, an operator other
    // than ==, no operator, a quoted value, and an extra word after print hash. Each must count as
    // a script error with status 2, not as a failed comparison.
    for (const char* line : {"expect hash == 12ab", "expect hash == 0123456789abcdeg",
                             "expect hash != 0123456789abcdef", "expect hash 0123456789abcdef",
                             "expect hash == \"0123456789abcdef\"", "print hash now"}) {
        Outcome r = Tightline(headless(), std::string(line) + "\n");
        EXPECT_EQ(r.status, 2) << line << "\n" << r.out;
    }
}

}  // namespace
