// The real game, headless, while its data folder stops taking writes in the middle
// of play: it becomes read-only, the disk fills up, or the file size limit is hit.
// The game must log an error and play on, keep the unsaved values in memory, lose
// nothing saved before, and save them once the disk takes writes again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kNoRights = 125;  // the child could not set up its environment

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

// Saves, then (step 1: disk broken) earns more, changes scenes and lets the timed
// flush come round, then (step 2: disk mended) changes scene once more and stops
// (step 3) for the test to read the file.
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
           "expect prefs Rod2 string == \"two\"\n" +
           Pause(2) +
           "log clear\n"
           "load GameOverScene\n"
           "expect no-log \"[error] prefs\"\n"
           "expect prefs Coins int == 900\n" +
           Pause(3);
}

enum class Child { AsIs, Unprivileged, PrivateTinyDisk };

// The game a run starts: its binary and the assets it reads.
struct Game {
    fs::path binary = TL_BINARY;
    fs::path assets = TL_ASSETS_DIR;
};

// Whether the unprivileged player can start the game: a build under root's home
// cannot be reached by it.
bool UnprivilegedReaches(const Game& game) {
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kNoRights);
        const bool ok = ::access(game.binary.c_str(), X_OK) == 0 &&
                        ::access((game.assets / "settings.json").c_str(), R_OK) == 0 &&
                        ::access((game.assets / "scenes" / "build.json").c_str(), R_OK) == 0;
        ::_exit(ok ? 0 : 1);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

// The game copied into `dir`, open to every user; empty when it cannot be made.
std::optional<Game> CopyForEveryone(const Game& game, const fs::path& dir) {
    std::error_code ec;
    Game copy{dir / "tightline", dir / "assets"};
    fs::create_directories(dir, ec);
    // A link costs nothing where both sit on one disk.
    fs::create_hard_link(game.binary, copy.binary, ec);
    if (ec) fs::copy_file(game.binary, copy.binary, ec);
    if (!ec) fs::copy(game.assets, copy.assets, fs::copy_options::recursive, ec);
    if (ec) return std::nullopt;
    const auto open = fs::perms::others_read | fs::perms::group_read;
    const auto enter = fs::perms::others_exec | fs::perms::group_exec;
    fs::permissions(dir, open | enter, fs::perm_options::add, ec);
    fs::permissions(copy.binary, open | enter, fs::perm_options::add, ec);
    for (const auto& e : fs::recursive_directory_iterator(copy.assets, ec))
        fs::permissions(e.path(), e.is_directory() ? open | enter : open, fs::perm_options::add,
                        ec);
    fs::permissions(copy.assets, open | enter, fs::perm_options::add, ec);
    return copy;
}

// The child's own mount namespace with a 64 KiB disk over the data folder.
bool MountTinyDisk(const fs::path& data) {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        // Without root: a user namespace of our own may mount.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tinydisk", data.c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0;
}

struct GameRun {
    int status = -1;
    std::string out;
    std::vector<bool> stepsSeen;
};

// Runs the game on `script`; when the game prints the marker of step i, calls
// steps[i - 1] with the child's pid before reading on.
GameRun RunGame(const Game& game, const fs::path& data, const fs::path& script,
                const std::vector<std::function<void(pid_t)>>& steps, Child setup) {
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
        // Past the file size limit the kernel sends SIGXFSZ; ignored, the write
        // fails instead.
        ::signal(SIGXFSZ, SIG_IGN);
        if (setup == Child::PrivateTinyDisk && !MountTinyDisk(data)) ::_exit(kNoRights);
        // Root writes into read-only folders; a player does not.
        if (setup == Child::Unprivileged && ::geteuid() == 0 &&
            (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(kNoRights);
        std::string home = data.parent_path().string();
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        std::string dataArg = data.string(), scriptArg = script.string();
        std::string binary = game.binary.string(), assets = game.assets.string();
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--scene", "Menu", "--assets-dir",
                assets.c_str(), "--data-dir", dataArg.c_str(), "--script", scriptArg.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    size_t next = 0;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0) {
        r.out.append(buf, static_cast<size_t>(n));
        while (next < steps.size() &&
               r.out.find(Marker(static_cast<int>(next) + 1)) != std::string::npos) {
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

// A path as the running game sees it (its own mount namespace included).
fs::path Seen(pid_t pid, const fs::path& p) {
    return fs::path("/proc") / std::to_string(pid) / "root" / p.relative_path();
}

// The game's save read while it waits between two flushes. SQLite would resolve
// the /proc link to our own view of the folder, so it reads a copy.
Saved ReadSeenSave(pid_t pid, const fs::path& db, const fs::path& copy) {
    std::error_code ec;
    fs::copy_file(Seen(pid, db), copy, fs::copy_options::overwrite_existing, ec);
    if (ec) return {"cannot copy: " + ec.message(), {}};
    return ReadSave(copy);
}

struct DiskFailureTest : ::testing::Test {
    fs::path root, data, script;
    Saved during, after;
    Game game;

    // Runs as the unprivileged player from here on: the build when that user can reach
    // it, else a copy of it in the test's folder. False when neither can be run.
    bool asPlayer(std::string& why) {
        if (::geteuid() != 0 || UnprivilegedReaches(game)) return true;
        auto copy = CopyForEveryone(game, root / "game");
        if (!copy || !UnprivilegedReaches(*copy)) {
            why = "the unprivileged user reaches neither the build (" + game.binary.string() +
                  ") nor a copy of it in " + root.string();
            return false;
        }
        game = *copy;
        return true;
    }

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

    // Breaks the disk at step 1, reads the file and mends the disk at step 2, reads
    // the file again at step 3.
    GameRun play(Child setup, std::function<void(pid_t)> breakDisk,
                 std::function<void(pid_t)> mendDisk) {
        fs::path db = data / "prefs.db";
        return RunGame(game, data, script,
                       {breakDisk,
                        [&, mendDisk](pid_t pid) {
                            during = ReadSeenSave(pid, db, root / "during.db");
                            mendDisk(pid);
                        },
                        [&](pid_t pid) { after = ReadSeenSave(pid, db, root / "after.db"); }},
                       setup);
    }

    void checkOutcome(const GameRun& r) {
        EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
        for (size_t i = 0; i < r.stepsSeen.size(); ++i) EXPECT_TRUE(r.stepsSeen[i]) << "step " << i;
        std::string error =
            "[error] prefs: cannot save 2 values to " + (data / "prefs.db").string();
        EXPECT_NE(r.out.find(error), std::string::npos) << "the error names the file";
        // While the disk took no writes the file kept exactly the first save.
        EXPECT_EQ(during.integrity, "ok");
        EXPECT_EQ(during.get("Coins"), "500");
        EXPECT_EQ(during.get("unlocklevels"), "4");
        EXPECT_EQ(during.get("Rod2"), "two");
        // Written once the disk took writes again.
        EXPECT_EQ(after.integrity, "ok");
        EXPECT_EQ(after.get("Coins"), "900");
        EXPECT_EQ(after.get("unlocklevels"), "5");
        EXPECT_EQ(after.get("Rod2"), "two");
    }

    std::string errorWords(const GameRun& r) const {
        size_t at = r.out.find("[error] prefs");
        return at == std::string::npos ? "" : r.out.substr(at, r.out.find('\n', at) - at);
    }
};

TEST_F(DiskFailureTest, ReadOnlyFolderDuringPlayLogsAndPlaysOn) {
    std::string why;
    if (!asPlayer(why)) GTEST_SKIP() << why;
    GameRun r = play(
        Child::Unprivileged, [&](pid_t) { ::chmod(data.c_str(), 0555); },
        [&](pid_t) { ::chmod(data.c_str(), 0755); });
    ASSERT_NE(r.status, kNoRights) << "cannot drop root rights";
    checkOutcome(r);
    // And the next run starts from what was saved.
    EXPECT_EQ(ReadSave(data / "prefs.db").get("Coins"), "900");
}

TEST_F(DiskFailureTest, FullDiskDuringPlayLogsAndPlaysOn) {
    // A file that takes up the rest of the game's 64 KiB disk, then goes away.
    auto fill = [&](pid_t pid) {
        std::ofstream f(Seen(pid, data / "filler"), std::ios::binary);
        std::string block(4096, 'x');
        for (int i = 0; i < 64 && f.write(block.data(), block.size()) && f.flush(); ++i) {
        }
    };
    auto empty = [&](pid_t pid) { fs::remove(Seen(pid, data / "filler")); };
    GameRun r = play(Child::PrivateTinyDisk, fill, empty);
    if (r.status == kNoRights) GTEST_SKIP() << "no private mount namespace here";
    checkOutcome(r);
    EXPECT_NE(errorWords(r).find("disk is full"), std::string::npos) << errorWords(r);
}

TEST_F(DiskFailureTest, FileSizeLimitDuringPlayLogsAndPlaysOn) {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit moves, so an unprivileged run can put it back.
    auto limit = [](pid_t pid, rlim_t bytes) {
        rlimit l{};
        if (::prlimit(pid, RLIMIT_FSIZE, nullptr, &l) != 0) return false;
        l.rlim_cur = bytes;
        return ::prlimit(pid, RLIMIT_FSIZE, &l, nullptr) == 0;
    };
    GameRun r = play(
        Child::AsIs, [&](pid_t pid) { EXPECT_TRUE(limit(pid, 1)); },
        [&](pid_t pid) { EXPECT_TRUE(limit(pid, before.rlim_cur)); });
    checkOutcome(r);
    EXPECT_EQ(ReadSave(data / "prefs.db").get("Coins"), "900");
}

TEST_F(DiskFailureTest, ReadOnlyFolderFromTheStartPlaysOnInMemory) {
    std::string why;
    if (!asPlayer(why)) GTEST_SKIP() << why;
    ::chmod(data.c_str(), 0555);
    fs::path memoryOnly = root / "memory.script";
    std::ofstream(memoryOnly) << "expect log \"[error] prefs: cannot open\"\n"
                                 "prefs set Coins int 700\n"
                                 "load GameOverScene\n"
                                 "load Menu\n"
                                 "expect prefs Coins int == 700\n"
                                 "expect text MenuManager.CoinsText == \"700\"\n";
    if (::geteuid() == 0) ::chown(memoryOnly.c_str(), kNobody, kNobody);
    GameRun r = RunGame(game, data, memoryOnly, {}, Child::Unprivileged);
    ASSERT_NE(r.status, kNoRights) << "cannot drop root rights";
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(fs::exists(data / "prefs.db"));
}

}  // namespace
