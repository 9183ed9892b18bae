/*
 * Drives PrefsStore through opening, setting, flushing, ticking, closing and reopening, then
 * checks the outcome through its getters, a second store on the same path, or raw SQLite queries
 * that bypass the store. Values live in memory and are marked unsaved until a flush, a timed tick,
 * close() or the destructor commits them, so many tests hinge on what is on disk at a given
 * moment. Harsher tests damage the file, lock it, take away rights or descriptors, or kill a
 * process in mid-write. Scenarios that would hold differently for root or would upset the test
 * process run in a child, which reports through its exit status, stderr or a pipe.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "support/temp_dir.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Each folder is named after its test module.
class TempDir : public tl::testing::TempDir {
public:
    TempDir() : tl::testing::TempDir("tl-prefs") {}
};

// Copies raw bytes through stream buffer iterators, so whitespace and NUL bytes survive and two
// database files can be compared exactly. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary that dies at the end of the statement, so the bytes are written and
// the file is closed before the function returns. Earlier content is cut off first.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// SQL run on the file from outside the store.
void execOnFile(const fs::path& file, const std::string& script) {
    // sqlite3_open creates the file when it is absent, which lets the damage cases build a foreign
    // database from nothing. A failed ASSERT here leaves just this helper; the calling test goes
    // on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    // SQLite allocated the message, so SQLite has to free it. When the script succeeded the
    // pointer is still null and the call does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// First column of the first row, or an error text.
std::string queryOnFile(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // The bracketed texts stand in for a result, so a failed comparison prints the reason: "<open
    // failed>", "<no row>" or "<error> " with SQLite's message. A NULL in the column also ends as
    // "<no row>".
    std::string result = "<open failed>";
    // Read-write: after a kill mid-commit the first reader must roll back the hot
    // journal, as the game does when it opens the file.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        result = "<no row>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            result = std::string("<error> ") + sqlite3_errmsg(db);
        } else if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) != nullptr) {
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied here. SQLite turns numbers into text on the way, which is why callers compare
            // with "100" and not 100.
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a handle even when opening fails, so the close sits outside the
    // branch and covers both outcomes.
    sqlite3_close(db);
    return result;
}

// rfind with start position 0 can match just at the front of the name, so this is a prefix test:
// "prefs.db.corrupt-1" counts, "old-prefs.db.corrupt-1" does not. The order of the result is
// whatever the directory gives.
std::vector<fs::path> corruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) {
            found.push_back(e.path());
        }
    }
    return found;
}

// Gives each test its own folder and log. Stores are locals of the test body and so die before
// these members, which matters because a store's destructor may still save into the folder and
// write to the log.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty folder path dbFile() would be the bare name prefs.db, and the tests would
        // work on a file in the current directory.
        ASSERT_FALSE(dir_.path().empty());
        log_.setStderr(false);
    }
    fs::path dbFile() const { return dir_.path() / "prefs.db"; }

    TempDir dir_;
    Log log_;
};

// Covers both forms of each getter: without a default the answer is 0, 0.0f or an empty string.
// The closing hasKey check shows that reading an absent key does not create it.
TEST_F(PrefsStoreTest, AbsentKeysReadAsTheGivenOrTypeDefault) {
    PrefsStore store;
    ASSERT_TRUE(store.open(dbFile(), log_));
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_EQ(store.getInt("SOUND", 1), 1);
    EXPECT_EQ(store.getFloat("btime"), 0.0f);
    EXPECT_EQ(store.getFloat("btime", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("Next"), "");
    EXPECT_EQ(store.getString("Next", "false"), "false");
    EXPECT_FALSE(store.hasKey("Coins"));
}

// Getters do not convert between types. With "i" holding the int 5, getFloat("i", -1.0f) gives
// -1.0f and not 5.0f, while hasKey still says true. The defaults -7, -1.0f and "dflt" differ from
// the stored values, so a fallback can be told from a hit.
TEST_F(PrefsStoreTest, KeyStoredWithAnotherTypeReadsAsTheRequestedDefault) {
    PrefsStore store;
    // An empty path asks for a store that lives in memory alone; open() then succeeds and no file
    // is involved.
    ASSERT_TRUE(store.open({}, log_));
    store.setInt("i", 5);
    store.setFloat("f", 1.5f);
    store.setString("s", "true");
    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"i", 5, -1.0f, "dflt"}, {"f", -7, 1.5f, "dflt"}, {"s", -7, -1.0f, "true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.hasKey(c.key));
        EXPECT_EQ(store.getInt(c.key, -7), c.asInt);
        EXPECT_EQ(store.getFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.getString(c.key, "dflt"), c.asString);
    }
}

// Picks values that a careless save would bend: both ends of int32_t, floats that need full
// precision or are subnormal, an empty string, and text with quotes. The key would end an SQL
// literal early if it were pasted into a statement instead of being bound.
TEST_F(PrefsStoreTest, ValuesAndTypesSurviveCloseAndReopen) {
    const std::string awkwardKey = "'); DROP TABLE prefs; --";
    // The NUL is added as a single char because a C literal would stop at it. Saving or loading by
    // C string length would lose "tail".
    const std::string awkwardValue = std::string("x' OR '1'='1 \"q\" \xc3\xa9") + '\0' + "tail";
    {
        PrefsStore store;
        ASSERT_TRUE(store.open(dbFile(), log_));
        store.setInt("min", std::numeric_limits<int32_t>::min());
        store.setInt("max", std::numeric_limits<int32_t>::max());
        store.setFloat("tenth", 0.1f);
        store.setFloat("big", 3.4e38f);
        store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.setString("empty", "");
        store.setString(awkwardKey, awkwardValue);
        store.setInt("retyped", 3);
        ASSERT_TRUE(store.flush());
        // The int is already on disk from the flush above, so close() has to change both the type
        // and the value of an existing row.
        store.setString("retyped", "now text");
        EXPECT_TRUE(store.close());
    }
    PrefsStore store;
    ASSERT_TRUE(store.open(dbFile(), log_));
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.getInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.getFloat("tenth"), 0.1f);
    EXPECT_EQ(store.getFloat("big"), 3.4e38f);
    EXPECT_EQ(store.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("empty", "d"), "");
    EXPECT_EQ(store.getString(awkwardKey), awkwardValue);
    EXPECT_EQ(store.getString("retyped"), "now text");
    EXPECT_EQ(store.getInt("retyped", -1), -1);
    EXPECT_TRUE(log_.captured().empty());
    // Eight distinct keys were set. "retyped" was saved twice but counts once, so the second save
    // replaced its row instead of adding another.
    EXPECT_EQ(queryOnFile(dbFile(), "SELECT count(*) FROM prefs"), "8");
}

TEST_F(PrefsStoreTest, EntriesListEveryKeyWithItsType) {
    PrefsStore store;
    ASSERT_TRUE(store.open({}, log_));
    store.setString("b", "two");
    store.setInt("a", 1);
    store.setFloat("c", 0.5f);
    // The keys were set as b, a, c and come back as a, b, c: entries() lists them in key order,
    // not in order of insertion. The size is asserted first because the lines below index into the
    // vector.
    std::vector<PrefsStore::Entry> all = store.entries();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[0].type, PrefsType::Int);
    EXPECT_EQ(std::get<int32_t>(all[0].value), 1);
    EXPECT_EQ(all[1].type, PrefsType::String);
    EXPECT_EQ(std::get<std::string>(all[1].value), "two");
    EXPECT_EQ(all[2].type, PrefsType::Float);
    EXPECT_EQ(std::get<float>(all[2].value), 0.5f);
}

// The counter follows transactions, not calls or values: an idle flush adds 0, two changed keys in
// one flush add 1, and a later change adds 1 more, giving 2. A store without a file stays at 0
// although its flush reports success.
TEST_F(PrefsStoreTest, CommitsCountOnlyTransactionsWritten) {
    PrefsStore store;
    ASSERT_TRUE(store.open(dbFile(), log_));
    EXPECT_EQ(store.commits(), 0u);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.commits(), 0u) << "nothing dirty, nothing written";
    store.setInt("Coins", 5);
    store.setInt("Level", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.commits(), 1u) << "one transaction for both";
    store.setInt("Coins", 6);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.commits(), 2u);

    PrefsStore memory;
    ASSERT_TRUE(memory.open({}, log_));
    memory.setInt("Coins", 5);
    EXPECT_TRUE(memory.flush());
    EXPECT_EQ(memory.commits(), 0u) << "memory only: no file to copy anywhere";
}

TEST_F(PrefsStoreTest, WritesReachTheFileOnlyOnFlush) {
    PrefsStore store;
    ASSERT_TRUE(store.open(dbFile(), log_));
    store.setInt("Coins", 100);
    EXPECT_TRUE(store.hasUnflushed());
    // The answer is "0" and not an error text, so opening has already created the table; the value
    // itself is still in memory.
    EXPECT_EQ(queryOnFile(dbFile(), "SELECT count(*) FROM prefs"), "0");
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.hasUnflushed());
    EXPECT_EQ(queryOnFile(dbFile(), "SELECT value FROM prefs WHERE key = 'Coins'"), "100");
}

TEST_F(PrefsStoreTest, TickFlushesAfterFiveSecondsWithUnsavedValues) {
    PrefsStore store;
    ASSERT_TRUE(store.open(dbFile(), log_));
    store.tick(100.0);  // idle time is not banked
    store.setInt("Coins", 1);
    store.tick(4.0);
    // The wait now stands at 4.0 + 0.9 = 4.9 seconds, just short of the limit. The next 0.1 brings
    // it to 5.0 and the value is written.
    store.tick(0.9);
    EXPECT_TRUE(store.hasUnflushed());
    store.tick(0.1);
    EXPECT_FALSE(store.hasUnflushed());
    EXPECT_EQ(queryOnFile(dbFile(), "SELECT value FROM prefs WHERE key = 'Coins'"), "1");

    store.setInt("Coins", 2);
    store.tick(3.0);
    ASSERT_TRUE(store.flush());  // an explicit flush restarts the wait
    store.setInt("Coins", 3);
    // Had the 3.0 seconds from before the flush been kept, the total would be 6.0 and this tick
    // would save. Counting from the flush it is 3.0, so the value still waits.
    store.tick(3.0);
    EXPECT_TRUE(store.hasUnflushed());
}

// Only a write that changes what the file holds waits to be saved; a new key, a
// new value and a new type all do, even back to the saved value before a flush.
TEST_F(PrefsStoreTest, WritingTheSavedValueAgainLeavesNothingToSave) {
    PrefsStore store;
    ASSERT_TRUE(store.open(dbFile(), log_));
    store.setInt("Hook", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("Hook", 1);
    EXPECT_FALSE(store.hasUnflushed()) << "same value";
    store.setFloat("Hook", 1.0f);
    EXPECT_TRUE(store.hasUnflushed()) << "same number, other type";
    store.setInt("Hook", 1);  // back before any flush: still written out
    ASSERT_TRUE(store.flush());
    // A second store loads from disk, so it proves that the int row replaced any trace of the
    // float; asking the first store would just show its memory.
    PrefsStore again;
    ASSERT_TRUE(again.open(dbFile(), log_));
    EXPECT_EQ(again.getInt("Hook", -1), 1) << "saved as an int again";
    store.setString("Name", "");
    EXPECT_TRUE(store.hasUnflushed()) << "a new key, even with the default value";
}

// Neither flush() nor close() is called in the inner scope, so the value can reach the second
// store only through the destructor.
TEST_F(PrefsStoreTest, DestructorSavesWhatIsLeft) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.open(dbFile(), log_));
        store.setString("Rod2", "two");
    }
    PrefsStore store;
    ASSERT_TRUE(store.open(dbFile(), log_));
    EXPECT_EQ(store.getString("Rod2"), "two");
}

TEST_F(PrefsStoreTest, MemoryOnlyStoreKeepsValuesAndWritesNoFile) {
    PrefsStore store;
    ASSERT_TRUE(store.open({}, log_));
    store.setInt("Xp", 50);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.getInt("Xp"), 50);
    EXPECT_TRUE(fs::is_empty(dir_.path()));
}

// A path below a regular file cannot exist for any user, root included, so this needs no change of
// rights. Unlike a store opened with an empty path, this one was meant to have a file: its flush
// reports false and the value stays unsaved.
TEST_F(PrefsStoreTest, UnusableLocationFallsBackToMemoryAndSaysSo) {
    writeFile(dir_.path() / "plain-file", "not a directory");
    fs::path impossible = dir_.path() / "plain-file" / "prefs.db";
    PrefsStore store;
    EXPECT_FALSE(store.open(impossible, log_));
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(log_.capturedContains("[error] prefs: cannot open " + impossible.string()));
    store.setInt("Coins", 5);
    EXPECT_EQ(store.getInt("Coins"), 5);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.hasUnflushed());
}

// A scenario run in a child without root rights (root ignores directory permissions
// and opens any file): its own folder and store file, a quiet log, and the checks
// that failed.
struct Unprivileged {
    // Declared before `file`, whose initializer reads it; members are initialized in order of
    // declaration.
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
    Log log;
    std::string failures;

    Unprivileged() { log.setStderr(false); }
    // Collects failures instead of stopping at the first, so one run of the child reports them
    // together. gtest assertions made in the child would not reach the parent's result.
    void check(bool ok, const char* what) {
        if (!ok) failures += std::string(what) + "; ";
    }
};

// Passes when `scenario`, run so, reports no failure.
void ExpectUnprivileged(const std::function<std::string(Unprivileged&)>& scenario) {
    // EXPECT_EXIT runs the block in a child process and needs both exit code 0 and a match on
    // stderr. The pattern ends right after "failures: ", so it fits just an empty list. The child
    // leaves by std::_Exit and so does not run the parent's remaining tests or cleanup.
    EXPECT_EXIT(
        {
            std::string failures = "cannot drop root";
            if (geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) {
                // Built after the rights are dropped, so the folder belongs to the user the
                // scenario runs as. The group is changed before the user, since a process that has
                // given up root may no longer change its group. The object ends with this block,
                // so its destructor runs before std::_Exit, which would skip it.
                Unprivileged u;
                failures = u.dir.path().empty() ? "no temp dir" : scenario(u);
            }
            std::fprintf(stderr, "failures: %s\n", failures.c_str());
            std::_Exit(failures.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "failures: \n");
}

// What went wrong in a store whose folder turns read-only, if anything.
std::string readOnlyDirectoryScenario(Unprivileged& u) {
    {
        PrefsStore store;
        u.check(store.open(u.file, u.log), "open");
        store.setInt("Coins", 100);
        u.check(store.flush(), "first flush");
        ::chmod(u.dir.path().c_str(), 0555);
        // The folder is now read-only while the database file still has its write permission.
        // SQLite's commit needs to create a rollback journal beside the file, so it fails all the
        // same.
        store.setInt("Coins", 250);
        store.setString("Rod2", "two");
        u.check(!store.flush(), "flush in a read-only directory reports false");
        u.check(u.log.capturedContains("[error] prefs: cannot save 2 values to " + u.file.string()),
                "error line names the file");
        u.check(store.getInt("Coins") == 250 && store.getString("Rod2") == "two", "values kept");
        u.check(store.hasUnflushed(), "still dirty");
        // One tick of the full interval makes the timed flush due at once. It fails like the
        // explicit one and must not clear the unsaved mark, or the later retry would have nothing
        // to write.
        store.tick(PrefsStore::kAutoFlushSeconds);
        u.check(store.hasUnflushed(), "timed retry fails too");
        ::chmod(u.dir.path().c_str(), 0755);
        u.check(store.flush(), "retry once writable");
    }
    PrefsStore again;
    u.check(again.open(u.file, u.log), "reopen");
    u.check(again.getInt("Coins") == 250 && again.getString("Rod2") == "two",
            "retried values saved");
    return u.failures;
}

TEST_F(PrefsStoreTest, FlushFailureInReadOnlyDirectoryKeepsValuesForRetry) {
    ExpectUnprivileged(readOnlyDirectoryScenario);
}

// A child's store on `file`, with a quiet log of its own.
struct ChildStore {
    // Comes before `store` so that it is destroyed after it: flush() takes no log argument but
    // reports to the one given to open(), so the log has to outlive the store.
    Log log;
    PrefsStore store;
    explicit ChildStore(const fs::path& file) {
        log.setStderr(false);
        store.open(file, log);
    }
};

// Forks a child that runs `body` with a pipe to report on, kills it with SIGKILL
// once `ready(pipe)` returns, and reports whether it died by that signal.
bool killChildWhen(const std::function<void(int writeFd)>& body,
                   const std::function<void(int readFd)>& ready) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        // Each side closes the pipe end it does not use. If the parent kept the write end open,
        // its read would wait forever for a child that had already died, instead of seeing the end
        // of the stream.
        close(fds[0]);
        body(fds[1]);
        std::_Exit(3);  // the body never returns while healthy
    }
    close(fds[1]);
    ready(fds[0]);
    kill(pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that gave up by itself ended through std::_Exit with a code such as 3 or 4, so this
    // is false for it and the test fails instead of passing without a kill.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(PrefsStoreTest, KilledProcessKeepsFlushedValuesAndLosesOnlyLaterOnes) {
    fs::path file = dbFile();
    bool killed = killChildWhen(
        [&](int fd) {
            ChildStore child(file);
            PrefsStore& store = child.store;
            store.setInt("Coins", 100);
            store.setString("Rod2", "two");
            char verdict = store.flush() ? 'y' : 'n';
            // These two writes come after the flush but before the report, so they are sure to be
            // in the child's memory when the parent sends the signal. Neither may turn up in the
            // file.
            store.setInt("Coins", 999);
            store.setInt("Xp", 50);
            if (write(fd, &verdict, 1) != 1) std::_Exit(4);
            // Keeps the body from returning. A return would destroy the store, and its destructor
            // would save the 999 that this test expects to be lost.
            for (;;) pause();
        },
        [](int fd) {
            char verdict = 0;
            ASSERT_EQ(read(fd, &verdict, 1), 1);
            EXPECT_EQ(verdict, 'y');
        });
    ASSERT_TRUE(killed);
    EXPECT_EQ(queryOnFile(file, "PRAGMA integrity_check"), "ok");
    PrefsStore store;
    ASSERT_TRUE(store.open(file, log_));
    EXPECT_EQ(store.getInt("Coins"), 100);
    EXPECT_EQ(store.getString("Rod2"), "two");
    EXPECT_FALSE(store.hasKey("Xp"));
    EXPECT_TRUE(corruptCopies(dir_.path()).empty());
}

// Each round sets ten keys to the round number and flushes once. A commit that was half applied
// would therefore show as differing numbers, such as k0 at 23 and k7 at 22.
TEST_F(PrefsStoreTest, KillDuringRepeatedCommitsLeavesOneWholeCommit) {
    fs::path file = dbFile();
    constexpr int kKeys = 10;
    int32_t lastReported = 0;
    bool killed = killChildWhen(
        [&](int fd) {
            ChildStore child(file);
            PrefsStore& store = child.store;
            for (int32_t round = 1;; ++round) {
                for (int k = 0; k < kKeys; ++k) {
                    std::string key = "k";
                    key += std::to_string(k);
                    store.setInt(key, round);
                }
                // The number goes out after its flush succeeded, so a round the parent has read is
                // already committed.
                if (!store.flush() || write(fd, &round, sizeof round) != sizeof round) {
                    std::_Exit(4);
                }
            }
        },
        [&](int fd) {
            // Stops after round 20, or earlier when read returns 0 or an error because the child
            // is gone; the assertion on lastReported below tells the two apart. The child keeps
            // committing meanwhile, so the kill lands at an arbitrary point of a later round.
            while (lastReported < 20 && read(fd, &lastReported, sizeof lastReported) > 0) {
            }
        });
    ASSERT_TRUE(killed);
    ASSERT_GE(lastReported, 20);
    EXPECT_EQ(queryOnFile(file, "PRAGMA integrity_check"), "ok");
    PrefsStore store;
    ASSERT_TRUE(store.open(file, log_));
    int32_t round = store.getInt("k0");
    // At least, not equal: the child may have finished more rounds between the report and the
    // signal. With 20 read, the file may hold 23, but then in all ten keys.
    EXPECT_GE(round, lastReported);
    for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store.getInt("k" + std::to_string(k)), round) << k;
}

// `make` leaves a file at the given path that the store must refuse; `name` becomes part of the
// test name, so it has to be unique and made of letters, digits or underscores.
struct CorruptCase {
    const char* name;
    std::function<void(const fs::path& file, Log& log)> make;
};

// 400 values of 200 bytes come to 80,000 bytes of text, enough to spread over many database pages,
// so cutting the file in half takes away stored rows and not just spare room. close() does the
// saving.
void writeRealDb(const fs::path& file, Log& log) {
    PrefsStore store;
    store.open(file, log);
    for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(200, 'v'));
    store.close();
}

const CorruptCase kCorruptCases[] = {
    {"RandomBytes",
     [](const fs::path& file, Log&) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         writeFile(file, bytes);
     }},
    {"TruncatedRealDb",
     [](const fs::path& file, Log& log) {
         writeRealDb(file, log);
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"HeaderOnly",
     [](const fs::path& file, Log& log) {
         writeRealDb(file, log);
         // An SQLite file begins with a header of 100 bytes, so a cut at 50 ends inside it.
         fs::resize_file(file, 50);
     }},
    {"OtherProgramsDb",
     [](const fs::path& file, Log&) {
         // A healthy database, but not one of this store's: it has no prefs table. Adding one to
         // it would mix the save into another program's data.
         execOnFile(file,
                    "CREATE TABLE scores(name TEXT, points INTEGER); "
                    "INSERT INTO scores VALUES('ann', 3);");
     }},
    {"PrefsTableWithOtherColumns",
     [](const fs::path& file, Log&) {
         execOnFile(file, "CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('Coins', 5);");
     }},
    {"PrefsIsAView",
     [](const fs::path& file, Log&) {
         // The view offers the expected column names, so a plain SELECT would succeed. It is still
         // not a table that values can be written to.
         execOnFile(file, "CREATE VIEW prefs(key, type, value) AS SELECT 'Coins', 0, 5;");
     }},
};

class PrefsStoreCorruptTest : public PrefsStoreTest,
                              public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsStoreCorruptTest, UnreadableFileIsMovedAsideAndStoreStartsFresh) {
    GetParam().make(dbFile(), log_);
    // The bytes are taken before open(), since they are the proof that the moved copy is the same
    // file, unchanged. The log is cleared next so that lines from making the file cannot satisfy
    // the checks.
    std::string original = readFile(dbFile());
    log_.clearCaptured();

    PrefsStore store;
    // Damage does not make open() fail: the old file is moved away, a new one takes its place, and
    // the store is persistent. The rest of the test saves to that new file and reads it back
    // through the same object.
    ASSERT_TRUE(store.open(dbFile(), log_));
    EXPECT_TRUE(store.isPersistent());
    std::vector<fs::path> copies = corruptCopies(dir_.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), original);
    EXPECT_TRUE(log_.capturedContains("[error] prefs: " + dbFile().string() + " cannot be read"));
    EXPECT_TRUE(log_.capturedContains("moved it to " + copies[0].string() + " and started fresh"));
    EXPECT_TRUE(store.entries().empty());

    store.setInt("Coins", 42);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(queryOnFile(dbFile(), "PRAGMA integrity_check"), "ok");
    ASSERT_TRUE(store.open(dbFile(), log_));
    EXPECT_EQ(store.getInt("Coins"), 42);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreCorruptTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// To SQLite a file of zero bytes is a valid empty database, so there is nothing to move aside or
// report.
TEST_F(PrefsStoreTest, EmptyFileIsANewStoreNotADamagedOne) {
    writeFile(dbFile(), "");
    PrefsStore store;
    ASSERT_TRUE(store.open(dbFile(), log_));
    EXPECT_TRUE(corruptCopies(dir_.path()).empty());
    EXPECT_TRUE(log_.captured().empty());
}

TEST_F(PrefsStoreTest, SecondDamageInTheSameRunGetsItsOwnName) {
    PrefsStore store;
    for (int i = 0; i < 2; ++i) {
        // The two rounds follow within moments of each other, so a name built from the time in
        // seconds alone could come out the same twice. Two copies must remain, so the second move
        // may not replace the first.
        writeFile(dbFile(), "garbage garbage garbage garbage garbage garbage garbage garbage!!");
        ASSERT_TRUE(store.open(dbFile(), log_));
    }
    EXPECT_EQ(corruptCopies(dir_.path()).size(), 2u);
}

// One bad row costs that row, not the file. 'Xp' holds text under the int type, 'Level' is
// 5000000000 where an int32_t ends at 2147483647, and 'Odd' has a type number the store does not
// know. 'btime' is accepted: an integer 12 under the float type reads as 12.0f.
TEST_F(PrefsStoreTest, RowsOfTheWrongKindAreSkippedWithAnError) {
    execOnFile(dbFile(),
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); "
               "INSERT INTO prefs VALUES('Coins', 0, 300), ('Xp', 0, 'lots'), "
               "('Level', 0, 5000000000), ('Odd', 9, 1), ('btime', 1, 12);");
    PrefsStore store;
    ASSERT_TRUE(store.open(dbFile(), log_));
    EXPECT_EQ(store.getInt("Coins"), 300);
    EXPECT_EQ(store.getFloat("btime"), 12.0f);
    for (const char* key : {"Xp", "Level", "Odd"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
        EXPECT_TRUE(log_.capturedContains("skipped key '" + std::string(key) + "'")) << key;
    }
    EXPECT_TRUE(corruptCopies(dir_.path()).empty());
}

TEST_F(PrefsStoreTest, FileHeldByAnotherConnectionIsTriedAgainAtTheNextSave) {
    {
        PrefsStore first;
        ASSERT_TRUE(first.open(dbFile(), log_));
        first.setInt("Coins", 5000);
        first.setInt("Xp", 7);
        ASSERT_TRUE(first.close());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as writing, so the
    // store cannot even load the file. That is a passing state and not damage, so the file must
    // not be moved aside.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    PrefsStore store;
    EXPECT_FALSE(store.open(dbFile(), log_));
    EXPECT_TRUE(log_.capturedContains("tried again at the next save"));
    store.setInt("Xp", 9);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.hasUnflushed());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // This flush first opens the file that open() could not, then merges and saves. Coins comes
    // from the file as 5000; Xp is 7 there but was set to 9 in memory, and 9 is kept.
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.isPersistent());
    // What the file held comes in; what was written meanwhile wins over it.
    EXPECT_EQ(store.getInt("Coins"), 5000);
    EXPECT_EQ(store.getInt("Xp"), 9);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(queryOnFile(dbFile(), "SELECT value FROM prefs WHERE key = 'Coins'"), "5000");
    EXPECT_EQ(queryOnFile(dbFile(), "SELECT value FROM prefs WHERE key = 'Xp'"), "9");
    EXPECT_TRUE(corruptCopies(dir_.path()).empty());
}

// A sound save that cannot be opened for a reason of its surroundings.
struct ShutCase {
    const char* name;
    std::function<void(const fs::path& file)> shut;
    std::function<void(const fs::path& file)> reopen;
};

// Carries the old limit from `shut` to `reopen`, whose signatures have no room for it. It works
// because both run in the same process, `shut` first.
rlim_t savedFileLimit = 0;

const ShutCase kShutCases[] = {
    {"NoRights", [](const fs::path& file) { ::chmod(file.c_str(), 0); },
     [](const fs::path& file) { ::chmod(file.c_str(), 0644); }},
    {"NoDescriptorsLeft",
     [](const fs::path&) {
         rlimit limit{};
         getrlimit(RLIMIT_NOFILE, &limit);
         savedFileLimit = limit.rlim_cur;
         // dup returns the lowest free descriptor number, and the limit is one above the highest
         // number allowed. If 0 to 4 are in use, dup gives 5, and a limit of 5 leaves the open
         // ones working while the next open fails. Just the soft limit is lowered, so it can be
         // raised again without root.
         int lowestFree = dup(0);
         close(lowestFree);
         limit.rlim_cur = static_cast<rlim_t>(lowestFree);
         setrlimit(RLIMIT_NOFILE, &limit);
     },
     [](const fs::path&) {
         rlimit limit{};
         getrlimit(RLIMIT_NOFILE, &limit);
         limit.rlim_cur = savedFileLimit;
         setrlimit(RLIMIT_NOFILE, &limit);
     }},
};

// What went wrong when the save cannot be opened for the reason `c` gives, if anything.
std::string shutFileScenario(const ShutCase& c, Unprivileged& u) {
    {
        PrefsStore saved;
        u.check(saved.open(u.file, u.log), "first open");
        saved.setInt("Coins", 5000);
        u.check(saved.close(), "first save");
    }
    // Read before `shut`, while the file can still be opened.
    std::string before = readFile(u.file);
    c.shut(u.file);
    {
        PrefsStore store;
        u.check(!store.open(u.file, u.log), "open fails");
        u.check(!store.isPersistent(), "memory only");
        u.check(u.log.capturedContains("[error] prefs: cannot open " + u.file.string()),
                "names file");
        u.check(u.log.capturedContains("the file is left as it is"), "says the file is kept");
        store.setInt("Coins", 10);
        u.check(store.getInt("Coins") == 10, "plays on in memory");
        // Has to come before the two checks below, which list the folder and read the file and so
        // need the descriptors and rights back.
        c.reopen(u.file);
        u.check(corruptCopies(u.dir.path()).empty(), "nothing moved aside");
        u.check(readFile(u.file) == before, "file untouched");
    }
    // The store above was destroyed with Coins at 10 in memory, when the file could be opened
    // again. Finding 5000 shows that its destructor did not write over a save it had never loaded.
    PrefsStore again;
    u.check(again.open(u.file, u.log) && again.getInt("Coins") == 5000, "the save is still there");
    return u.failures;
}

class PrefsStoreShutTest : public PrefsStoreTest, public ::testing::WithParamInterface<ShutCase> {};

TEST_P(PrefsStoreShutTest, SoundFileThatCannotBeOpenedIsLeftAloneAndPlayGoesOnInMemory) {
    // The lowered descriptor limit applies to the child alone and ends with it, so later tests are
    // not affected.
    ExpectUnprivileged([&c = GetParam()](Unprivileged& u) { return shutFileScenario(c, u); });
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreShutTest, ::testing::ValuesIn(kShutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, StorePathThatIsASymbolicLinkIsRefused) {
    fs::path target = dir_.path() / "elsewhere.db";
    struct Case {
        const char* name;
        bool targetExists;
    } cases[] = {{"dangling", false}, {"to a save", true}};
    for (const Case& c : cases) {
        // Clears the previous round. fs::remove on a link removes the link and not what it points
        // to, so the target is removed by its own name.
        fs::remove(target);
        fs::remove(dbFile());
        if (c.targetExists) {
            PrefsStore real;
            ASSERT_TRUE(real.open(target, log_));
            real.setInt("Coins", 70);
            ASSERT_TRUE(real.close());
        }
        std::string before = c.targetExists ? readFile(target) : "";
        fs::create_symlink(target, dbFile());
        log_.clearCaptured();
        PrefsStore store;
        EXPECT_FALSE(store.open(dbFile(), log_)) << c.name;
        EXPECT_TRUE(log_.capturedContains(dbFile().string() + " is a symbolic link")) << c.name;
        store.setInt("Coins", 1);
        EXPECT_FALSE(store.flush()) << c.name;
        // SQLite would create a missing file through a dangling link. The target must be as absent
        // or present as before, and the link itself must not have been replaced by a real file.
        EXPECT_EQ(fs::exists(target), c.targetExists) << c.name;
        if (c.targetExists) {
            EXPECT_EQ(readFile(target), before) << c.name;
        }
        EXPECT_TRUE(fs::is_symlink(dbFile())) << c.name;
    }
}

}  // namespace
}  // namespace tl
