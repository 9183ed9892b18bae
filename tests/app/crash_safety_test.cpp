// Kills the real game at random moments while it saves, then checks that the
// save file is whole and holds every value committed before the kill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Each round writes a pair of keys (and a level unlock) and flushes them, then
// prints the round number, so the parent knows what was committed.
std::string SavingScript(int rounds) {
    std::string s;
    for (int k = 1; k <= rounds; ++k) {
        std::string n = std::to_string(k);
        s += "prefs set Coins int " + n + "\n";
        s += "prefs set Xp int " + n + "\n";
        // Cycles through 0 to 20, so the value can be worked out from Coins alone: round 20 stores
        // 20, round 21 stores 0 and round 25 stores 4.
        s += "prefs set unlocklevels int " + std::to_string(k % 21) + "\n";
        s += "prefs flush\n";
        // Comes after the flush on purpose: once the parent sees this number, the round's values
        // must already be in the file.
        s += "set GameConstants.EnemyCount " + n + "\n";
        s += "print GameConstants.EnemyCount\n";
        s += "frames 1\n";
    }
    return s;
}

// Keeps a missing key apart from a stored 0, which unlocklevels really holds in every 21st round.
struct Row {
    bool present = false;
    long long value = 0;
};

Row ReadInt(sqlite3* db, const char* key) {
    Row r;
    sqlite3_stmt* st = nullptr;
    // A failed prepare, for instance when the kill came before the table existed, counts as an
    // absent key.
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) !=
        SQLITE_OK)
        return r;
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so key must outlive the
    // statement, which is finalized before returning.
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) {
        r.present = true;
        r.value = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return r;
}

// Gives "ok" for a whole file and the joined problem reports otherwise. If the prepare fails, st
// stays null, the loop ends at once and the empty result still differs from "ok".
std::string Integrity(sqlite3* db) {
    std::string out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

TEST(CrashSafetyTest, KilledAtRandomMomentsTheSaveStaysWhole) {
    fs::path root = fs::temp_directory_path() / ("tl_crash_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::path script = root / "save.script";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // any child reads it.
    std::ofstream(script) << SavingScript(400);

    // The fixed seed repeats the same delays on every execution, though where each kill lands
    // still depends on the machine's speed.
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> delayMs(30, 400);
    const int kRuns = 200;
    int killedMidway = 0;
    for (int run = 0; run < kRuns; ++run) {
        fs::path data = root / "data";
        // Every run starts without a save, so values from an earlier run cannot satisfy the
        // checks.
        fs::remove_all(data);
        fs::create_directories(data);
        // The pipe is read only after the child is dead, so the output has to fit in its buffer:
        // 400 lines of about 30 characters make some 12 KB.
        int pipefd[2];
        ASSERT_EQ(::pipe(pipefd), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(pipefd[1], 1);
            ::close(pipefd[0]);
            int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 2);
            std::string dataArg = data.string(), scriptArg = script.string();
            ::execl(TL_BINARY, TL_BINARY, "--headless", "--data-dir", dataArg.c_str(), "--script",
                    scriptArg.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipefd[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that finished its script before the kill exits normally and is not counted.
        if (WIFSIGNALED(status)) ++killedMidway;

        // The last round the child reported after its flush.
        std::string out;
        char buf[4096];
        ssize_t n;
        // Reaches end of file because the child is dead and the parent has closed its own write
        // end.
        while ((n = ::read(pipefd[0], buf, sizeof buf)) > 0)
            out.append(buf, static_cast<size_t>(n));
        ::close(pipefd[0]);
        long long reported = 0;
        // The last match wins: "= 7" followed by "= 8" leaves 8. A number cut short by the kill
        // reads lower, as 12 becomes 1, which only loosens the check below.
        for (size_t at = out.find(" = "); at != std::string::npos; at = out.find(" = ", at + 1))
            reported = std::atoll(out.c_str() + at + 3);

        fs::path db = data / "prefs.db";
        // A kill before the first save may leave no file, which is fine as long as no round was
        // reported.
        if (!fs::exists(db)) {
            EXPECT_EQ(reported, 0) << "run " << run << ": values reported saved, but no file";
            continue;
        }
        sqlite3* h = nullptr;
        // Opened for writing so that SQLite can recover from a journal the killed process left
        // behind.
        ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(Integrity(h), "ok") << "run " << run;
        Row coins = ReadInt(h, "Coins"), xp = ReadInt(h, "Xp"), unlock = ReadInt(h, "unlocklevels");
        sqlite3_close(h);
        if (reported > 0) {
            ASSERT_TRUE(coins.present) << "run " << run;
            // More than reported is allowed: a kill between the flush and the print of round 8
            // leaves Coins at 8 with 7 reported.
            EXPECT_GE(coins.value, reported) << "run " << run << ": a committed value was lost";
        }
        // A commit is all or nothing: the three keys always come from the same round.
        EXPECT_EQ(coins.present, xp.present) << "run " << run;
        EXPECT_EQ(coins.value, xp.value) << "run " << run << ": half a commit";
        if (coins.present) {
            EXPECT_EQ(unlock.value, coins.value % 21) << "run " << run;
        }
    }
    // Guards the test itself: with 200 runs, at least 101 must die by the signal, or the delays no
    // longer fall within the script.
    EXPECT_GT(killedMidway, kRuns / 2) << "most runs must be killed while saving";
    fs::remove_all(root);
}

}  // namespace
