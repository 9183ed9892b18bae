// One copy of the game per data folder: a second copy is turned away at start,
// and a copy that was killed leaves nothing behind that blocks the next.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "game_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using tl::testing::ReadAll;
using tl::testing::RunGame;

namespace {

// A copy of the game that waits for its script on stdin, holding its data folder
// until it is killed.
pid_t StartWaitingCopy(const fs::path& data, int& scriptInput) {
    int in[2];
    if (::pipe(in) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::close(in[0]);
        ::close(in[1]);
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        ::execl(TL_BINARY, TL_BINARY, "--headless", "--data-dir", data.c_str(), "--script", "-",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    scriptInput = in[1];
    return pid;
}

TEST(DataFolderTest, SecondCopyIsRefusedNamingFolderAndHolderUntilTheFirstIsKilled) {
    tl::testing::TempDir root("tl-folder");
    fs::path data = root.path() / "data";
    int scriptInput = -1;
    pid_t first = StartWaitingCopy(data, scriptInput);
    ASSERT_GT(first, 0);
    const std::string holder = std::to_string(first) + "\n";
    fs::path lockFile = data / "tightline.lock";
    for (int i = 0; i < 1000 && ReadAll(lockFile) != holder; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ReadAll(lockFile), holder) << "the first copy never took the folder";

    const std::string args = "--headless --data-dir " + data.string();
    auto second = RunGame(args, "prefs set Coins int 1\nprefs flush\n");
    EXPECT_EQ(second.status, 1) << second.out;
    EXPECT_NE(second.out.find("the data folder " + data.string() +
                              " is in use by another copy of the game (pid " +
                              std::to_string(first) + ")"),
              std::string::npos)
        << second.out;
    auto exported = RunGame(args + " --export-save " + (root.path() / "save.json").string());
    EXPECT_EQ(exported.status, 1) << exported.out;
    EXPECT_FALSE(fs::exists(root.path() / "save.json"));

    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::close(scriptInput);
    auto third = RunGame(args, "expect prefs Coins int == 0\nprefs set Coins int 3\nprefs flush\n");
    EXPECT_EQ(third.status, 0) << third.out;
    auto fourth = RunGame(args, "expect prefs Coins int == 3\n");
    EXPECT_EQ(fourth.status, 0) << fourth.out;
}

}  // namespace
