/*
 * Checks the log's three sinks: captured lines in memory, stderr and a file. Captured lines can be
 * read at once, while file lines wait in a buffer until a flush, an error, a full buffer, closing
 * or a fatal signal writes them. The file tests therefore read the file back at chosen moments to
 * see what has been written and what still waits. Others cover rotation to a single old file, the
 * capture limit and logging from many threads.
 */
#include "platform/base/log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "support/temp_dir.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Each folder is named after its test module.
class TempDir : public tl::testing::TempDir {
public:
    TempDir() : tl::testing::TempDir("tl-log") {}
};

// Gives an empty string for a file that cannot be opened as well as for an empty one; tests that
// care whether a file is there ask fs::exists.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A log writing only to a fresh file.
struct LogFileTest : ::testing::Test {
    // Declared first because file is built from it, and destroyed last, after the log that writes
    // into it.
    TempDir dir;
    fs::path file = dir.path() / "tightline.log";
    Log log;
    void SetUp() override {
        log.setStderr(false);
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on an
        // open file.
        ASSERT_TRUE(log.openFile(file));
    }
};

TEST(LogTest, CapturesLevelTaggedLinesInOrder) {
    Log log;
    log.setStderr(false);
    log.info("scene loaded: Menu");
    log.error("settings: bad key");
    EXPECT_EQ(log.captured(),
              (std::vector<std::string>{"[info] scene loaded: Menu", "[error] settings: bad key"}));
    EXPECT_TRUE(log.capturedContains("loaded: Me"));
    EXPECT_TRUE(log.capturedContains("[error] settings"));
    // Both pieces were logged, but not in one line: the search does not match a tag with another
    // line's text.
    EXPECT_FALSE(log.capturedContains("[info] settings"));
    log.clearCaptured();
    EXPECT_TRUE(log.captured().empty());
    EXPECT_FALSE(log.capturedContains("scene"));
}

TEST(LogTest, StderrSinkCanBeSwitchedOff) {
    Log log;
    ::testing::internal::CaptureStderr();
    log.info("to the terminal");
    log.setStderr(false);
    log.error("kept quiet");
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "[info] to the terminal\n");
    EXPECT_TRUE(log.capturedContains("kept quiet"));
}

TEST(LogTest, FileSinkAppendsToWhatIsThere) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    fs::path file = dir.path() / "tightline.log";
    std::ofstream(file) << "[info] earlier run\n";
    {
        Log log;
        log.setStderr(false);
        ASSERT_TRUE(log.openFile(file));
        log.info("started");
        log.flush();
        EXPECT_EQ(readFile(file), "[info] earlier run\n[info] started\n");
        log.error("failed");
        // An error line is written at once, with what waited before it.
        log.info("waits");
        EXPECT_EQ(readFile(file), "[info] earlier run\n[info] started\n[error] failed\n");
        // Closing writes the line that still waits. The next line is logged with no file open, so
        // it must not turn up there.
        log.closeFile();
        log.info("after close");
    }
    EXPECT_EQ(readFile(file), "[info] earlier run\n[info] started\n[error] failed\n[info] waits\n");
}

TEST_F(LogFileTest, WaitingLinesReachTheFileWhenDueOrWhenTheBufferFills) {
    log.info("first");
    log.flushIfDue();
    EXPECT_EQ(readFile(file), "");  // not waited long enough
    // A fifth longer than the flush period, so the line is surely due.
    std::this_thread::sleep_for(std::chrono::duration<double>(Log::kFlushSeconds * 1.2));
    log.flushIfDue();
    EXPECT_EQ(readFile(file), "[info] first\n");

    // Lines past the buffer go out in order, the longest on its own.
    const std::string line(1000, 'x');
    // Each line takes 1008 bytes with its tag and end, so this many exceed the buffer and some
    // must be written without a flush call.
    const size_t lines = Log::kBufferSize / line.size() + 2;
    for (size_t i = 0; i < lines; ++i) log.info(line);
    EXPECT_GE(readFile(file).size(), Log::kBufferSize / 2);
    // Twice the buffer, so it can never wait there whole. What was logged earlier has to be
    // written first to keep the order.
    const std::string huge(Log::kBufferSize * 2, 'y');
    log.info(huge);
    log.info("last");
    log.closeFile();
    std::string expected = "[info] first\n";
    for (size_t i = 0; i < lines; ++i) expected += "[info] " + line + "\n";
    expected += "[info] " + huge + "\n[info] last\n";
    EXPECT_EQ(readFile(file), expected);
}

TEST_F(LogFileTest, TheFileRotatesAtItsSizeKeepingOneOldFile) {
    const fs::path old = dir.path() / "tightline.log.1";
    log.setRotateSize(100);
    const std::string line(40, 'a');  // 48 bytes with its tag and end
    log.info(line + "1");
    log.info(line + "2");
    log.flush();
    EXPECT_FALSE(fs::exists(old)) << "under the size";
    log.info(line + "3");
    log.flush();
    ASSERT_TRUE(fs::exists(old));
    EXPECT_EQ(readFile(old), "[info] " + line + "1\n[info] " + line + "2\n[info] " + line + "3\n")
        << "whole batches move";
    EXPECT_EQ(readFile(file), "");
    for (int i = 4; i <= 6; ++i) {
        log.info(line + std::to_string(i));
        log.flush();
    }
    log.info("newest");
    log.closeFile();
    EXPECT_EQ(readFile(old), "[info] " + line + "4\n[info] " + line + "5\n[info] " + line + "6\n")
        << "the older file gives way";
    EXPECT_EQ(readFile(file), "[info] newest\n");
    EXPECT_FALSE(fs::exists(dir.path() / "tightline.log.2")) << "one old file only";
}

TEST_F(LogFileTest, AnOldFileThatCannotBeKeptStillStopsTheGrowth) {
    // A folder in the old file's place: the rename is refused, whoever runs.
    fs::create_directories(dir.path() / "tightline.log.1" / "in the way");
    log.setRotateSize(100);
    // Three lines of 48 bytes make 144, past the limit. A file below 100 bytes afterwards shows
    // that it was emptied although the rename failed, with the notice as the trace of it.
    for (int i = 0; i < 3; ++i) log.info(std::string(40, 'a'));
    log.flush();
    const std::string now = readFile(file);
    EXPECT_LT(now.size(), 100u);
    EXPECT_NE(now.find("[error] log: cannot keep"), std::string::npos) << now;
    EXPECT_NE(now.find("the log starts afresh"), std::string::npos) << now;
}

TEST(LogTest, AFileAlreadyPastItsSizeRotatesOnOpening) {
    TempDir dir;
    const fs::path file = dir.path() / "tightline.log";
    // Exactly the rotate size: reaching it is enough. The earlier text must move before the new
    // line is written, or the old file would be longer than this.
    const std::string earlier(Log::kRotateSize, 'x');
    std::ofstream(file) << earlier;
    Log log;
    log.setStderr(false);
    ASSERT_TRUE(log.openFile(file));
    log.info("started");
    log.closeFile();
    EXPECT_EQ(readFile(file), "[info] started\n");
    EXPECT_EQ(fs::file_size(dir.path() / "tightline.log.1"), Log::kRotateSize);
}

// The lines before a crash are the ones that matter: a fatal signal writes them.
TEST(LogTest, CrashWritesTheWaitingLines) {
    TempDir dir;
    fs::path file = dir.path() / "tightline.log";
    // The crash happens in a child process, so the test run survives and can read the file and the
    // child's exit status.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log& log = Log::main();
        log.setStderr(false);
        // Leaves without the exit handlers inherited from the test runner. The parent then sees a
        // normal exit, not a signal, and fails.
        if (!log.openFile(file)) _exit(3);
        Log::installCrashFlush();
        log.info("before the crash");
        // No destructor runs on abort, so the waiting line can reach the file only through the
        // crash flush.
        std::abort();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);  // still dies of the signal it got
    EXPECT_EQ(readFile(file), "[info] before the crash\n");
}

TEST(LogTest, UnopenableFileIsReportedOnTheOtherSinks) {
    TempDir dir;
    fs::path file = dir.path() / "missing-dir" / "tightline.log";
    Log log;
    log.setStderr(false);
    EXPECT_FALSE(log.openFile(file));
    ASSERT_EQ(log.captured().size(), 1u);
    // rfind with position 0 tests for a prefix. The reason after the colon comes from the system
    // and is left open.
    EXPECT_EQ(log.captured()[0].rfind("[error] log: cannot open " + file.string() + ": ", 0), 0u);
    log.info("still works");
    EXPECT_TRUE(log.capturedContains("still works"));
}

TEST(LogTest, CaptureKeepsOnlyTheNewestLinesPastItsLimit) {
    Log log;
    log.setStderr(false);
    log.setCaptureLimit(3);
    for (int i = 0; i < 5; ++i) log.info("line " + std::to_string(i));
    EXPECT_EQ(log.captured(),
              (std::vector<std::string>{"[info] line 2", "[info] line 3", "[info] line 4"}));
    // Lowering the limit trims what is already held, without waiting for the next line.
    log.setCaptureLimit(1);
    EXPECT_EQ(log.captured(), (std::vector<std::string>{"[info] line 4"}));
}

TEST_F(LogFileTest, LinesFromManyThreadsStayWhole) {
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < kLines; ++i) {
                log.info("loader " + std::to_string(t) + " step " + std::to_string(i));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    log.closeFile();

    // The threads interleave freely, so sets are compared. A torn or mixed line would be a string
    // outside the expected 1600. Raising the counts needs care: the capture limit and the rotate
    // size must still hold all the lines.
    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLines; ++i) {
            expected.insert("[info] loader " + std::to_string(t) + " step " + std::to_string(i));
        }
    }
    std::vector<std::string> captured = log.captured();
    EXPECT_EQ(std::set<std::string>(captured.begin(), captured.end()), expected);
    EXPECT_EQ(captured.size(), expected.size());
    std::ifstream in(file);
    std::set<std::string> inFile;
    for (std::string line; std::getline(in, line);) inFile.insert(line);
    EXPECT_EQ(inFile, expected);
}

TEST(LogTest, MainIsOneInstance) {
    Log& a = Log::main();
    Log& b = Log::main();
    EXPECT_EQ(&a, &b);
    a.setStderr(false);
    a.info("through main");
    EXPECT_TRUE(b.capturedContains("[info] through main"));
    // The instance lives on after this test, so its stderr sink is switched back on for whatever
    // runs next.
    a.setStderr(true);
}

}  // namespace
}  // namespace tl
