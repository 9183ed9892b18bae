// The real game, headless, while its data folder stops taking writes in the middle
// of play: it becomes read-only, or the disk fills up. The game must log an error
// and play on, keep the unsaved values in memory, lose nothing saved before, and
// save again once the disk takes writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// A line the game prints when the script reaches a step of the test.
std::string Marker(int step) {
    return "GameConstants.currentTextureNumber = " + std::to_string(9000 + step);
}

// Prints the marker, then more than a pipe holds: the game blocks on its output
// until the test has read the marker, changed the disk and read on.
std::string Pause(int step) {
    std::string s = "set GameConstants.currentTextureNumber " + std::to_string(9000 + step) +
                    "\nprint GameConstants.currentTextureNumber\n";
    for (int i = 0; i < 6000; ++i) s += "print GameConstants.EnemyCount\n";
    return s;
}

// The session: saves, then (disk broken) earns more, changes scenes and lets the
// timed flush come round, then (disk mended) changes scene once more.
std::string Session() {
    return "prefs set Coins int 500\n"
           "prefs set unlocklevels int 4\n"
           "prefs set Rod2 string \"two\"\n"
           "prefs flush\n" +
           Pause(1) +
           "log clear\n"
           "prefs set Coins int 900\n"
           "prefs set unlocklevels int 5\n"
           "load GameOverScene\n"
           "expect log \"[error] prefs: cannot save\"\n"
           "seconds 6\n"
           "load Menu\n"
           "expect scene Menu\n"
           "expect prefs Coins int == 900\n"
           "expect prefs unlocklevels int == 5\n"
           "expect prefs Rod2 string == \"two\"\n"
           "print GameConstants.IsControl\n" +
           Pause(2) +
           "log clear\n"
           "load GameOverScene\n"
           "expect no-log \"[error] prefs\"\n"
           "expect prefs Coins int == 900\n";
}

struct GameRun {
    int status = -1;
    std::string out;
    std::vector<bool> stepsSeen;
};

// Runs the game on `script`; when the game prints the marker of step i, calls
// steps[i - 1] with its pid before reading on. `asNobody` drops root rights in
// the child (root writes into read-only folders).
GameRun RunGame(const fs::path& data, const fs::path& script,
            const std::vector<std::function<void(pid_t)>>& steps, bool asNobody) {
    GameRun r;
    r.stepsSeen.assign(steps.size(), false);
    int out[2];
    if (::pipe(out) != 0) return r;
    pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        // Past the file size limit the kernel sends SIGXFSZ; ignored, the write comes
        // back short, as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        if (asNobody && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(126);
        std::string home = data.parent_path().string();
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        std::string dataArg = data.string(), scriptArg = script.string();
        ::execl(TL_BINARY, TL_BINARY, "--headless", "--scene", "Menu", "--data-dir",
                dataArg.c_str(), "--script", scriptArg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    size_t next = 0;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0) {
        r.out.append(buf, static_cast<size_t>(n));
        while (next < steps.size() && r.out.find(Marker(static_cast<int>(next) + 1)) !=
                                          std::string::npos) {
            steps[next](pid);
            r.stepsSeen[next] = true;
            ++next;
        }
    }
    ::close(out[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

struct Saved {
    std::string integrity;
    std::vector<std::pair<std::string, std::string>> rows;  // key, value as text
    std::string get(const std::string& key) const {
        for (const auto& [k, v] : rows)
            if (k == key) return v;
        return "(absent)";
    }
};

Saved ReadSave(const fs::path& db) {
    Saved s;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        s.integrity = "cannot open";
        return s;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        s.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "SELECT key, value FROM prefs", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* v = sqlite3_column_text(st, 1);
        s.rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            v ? reinterpret_cast<const char*>(v) : "");
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return s;
}

struct DiskFailureTest : ::testing::Test {
    fs::path root, data, script;
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tl_disk_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        data = root / "data";
        fs::create_directories(data);
        script = root / "session.script";
        std::ofstream(script) << Session();
        // The unprivileged player must reach and own its folders.
        ::chmod(root.c_str(), 0755);
        if (::geteuid() == 0) {
            ::chown(root.c_str(), kNobody, kNobody);
            ::chown(data.c_str(), kNobody, kNobody);
            ::chown(script.c_str(), kNobody, kNobody);
        }
    }
    void TearDown() override {
        ::chmod(data.c_str(), 0755);
        fs::remove_all(root);
    }

    // The run went as the script expects and the file holds the first save whole.
    void checkOutcome(const GameRun& r) {
        EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
        for (size_t i = 0; i < r.stepsSeen.size(); ++i) EXPECT_TRUE(r.stepsSeen[i]) << "step " << i;
        EXPECT_NE(r.out.find("[error] prefs: cannot save"), std::string::npos);
        EXPECT_NE(r.out.find((data / "prefs.db").string()), std::string::npos)
            << "the error names the file";
        Saved s = ReadSave(data / "prefs.db");
        EXPECT_EQ(s.integrity, "ok");
        EXPECT_EQ(s.get("Rod2"), "two");
        // Written back once the disk took writes again.
        EXPECT_EQ(s.get("Coins"), "900");
        EXPECT_EQ(s.get("unlocklevels"), "5");
    }
};

TEST_F(DiskFailureTest, ReadOnlyFolderDuringPlayLogsAndPlaysOn) {
    Saved during;
    GameRun r = RunGame(data, script,
                    {[&](pid_t) { ::chmod(data.c_str(), 0555); },
                     [&](pid_t) {
                         during = ReadSave(data / "prefs.db");
                         ::chmod(data.c_str(), 0755);
                     }},
                    true);
    ASSERT_NE(r.status, 126) << "cannot drop root rights";
    // While the folder was read-only the file kept exactly the first save.
    EXPECT_EQ(during.integrity, "ok");
    EXPECT_EQ(during.get("Coins"), "500");
    EXPECT_EQ(during.get("unlocklevels"), "4");
    checkOutcome(r);
}

TEST_F(DiskFailureTest, FullDiskDuringPlayLogsAndPlaysOn) {
    Saved during;
    // Only the soft limit moves, so an unprivileged run can put it back.
    auto limit = [](pid_t pid, rlim_t bytes) {
        rlimit l{};
        if (::prlimit(pid, RLIMIT_FSIZE, nullptr, &l) != 0) return false;
        l.rlim_cur = bytes;
        return ::prlimit(pid, RLIMIT_FSIZE, &l, nullptr) == 0;
    };
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // No file of the game may grow at all: the save's journal cannot be written.
    GameRun r = RunGame(data, script,
                    {[&](pid_t pid) { EXPECT_TRUE(limit(pid, 1)); },
                     [&](pid_t pid) {
                         during = ReadSave(data / "prefs.db");
                         EXPECT_TRUE(limit(pid, before.rlim_cur));
                     }},
                    false);
    EXPECT_EQ(during.integrity, "ok");
    EXPECT_EQ(during.get("Coins"), "500");
    EXPECT_EQ(during.get("unlocklevels"), "4");
    EXPECT_NE(r.out.find("disk is full"), std::string::npos) << r.out.substr(r.out.find("[error]") == std::string::npos ? 0 : r.out.find("[error]"), 400);
    checkOutcome(r);
}

}  // namespace
