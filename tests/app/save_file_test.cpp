// --export-save and --import-save of the real executable: each either does what
// it says or exits 1 with the reason, and never leaves a half-written file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using tl::testing::ReadAll;
using tl::testing::RunGame;

namespace {

// Starts the real game several times over one data folder, so that state passes from run to run
// only through files. The fixture seeds two preferences and flushes them; the tests then export,
// alter, import and read back through scripts of prefs commands. Each run is judged by its exit
// status, and its output explains a failure.
struct SaveFileTest : ::testing::Test {
    tl::testing::TempDir root{"tl-savefile"};
    // Built from root, so it must stay declared after it: members are initialised in order of
    // declaration.
    fs::path data = root.path() / "data";
    std::string game() const { return "--headless --data-dir " + data.string(); }
    void SetUp() override {
        auto r = RunGame(game(), "prefs set Coins int 5000\nprefs set Stale int 1\nprefs flush\n");
        // A fatal failure in SetUp keeps the test body from running on an unseeded save.
        ASSERT_EQ(r.status, 0) << r.out;
    }
};

TEST_F(SaveFileTest, ExportThenImportRestoresTheSaveAndDropsLaterKeys) {
    fs::path save = root.path() / "save.json";
    auto exported = RunGame(game() + " --export-save " + save.string());
    ASSERT_EQ(exported.status, 0) << exported.out;
    EXPECT_NE(exported.out.find("exported " + save.string()), std::string::npos);
    // Coins goes from 5000 to 7 and Later appears, so the import has to both overwrite a value and
    // drop a key.
    auto played = RunGame(game(), "prefs set Coins int 7\nprefs set Later int 2\nprefs flush\n");
    ASSERT_EQ(played.status, 0) << played.out;
    auto imported = RunGame(game() + " --import-save " + save.string());
    ASSERT_EQ(imported.status, 0) << imported.out;
    // "Later" was written after the export: a replacing import leaves it unset.
    auto check = RunGame(game(),
                         "expect prefs Coins int == 5000\nexpect prefs Stale int == 1\n"
                         "expect prefs Later int == 0\n");
    EXPECT_EQ(check.status, 0) << check.out;
}

TEST_F(SaveFileTest, RefusedTransfersExitWithTheReasonAndChangeNothing) {
    // The value is 2^64 - 1: still an integer that fits 64 unsigned bits, but far above the 32-bit
    // maximum of 2147483647.
    std::ofstream(root.path() / "huge.json")
        << R"({"format": "tightline-save", "version": 1, "keys": [)"
        << R"({"key": "Coins", "type": "int", "value": 18446744073709551615}]})";
    // Taken before the first refused run, as the reference for the comparison after the loop.
    const std::string before = ReadAll(data / "prefs.db");
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {" --export-save " + (data / "prefs.db").string(), 1, "is the live save itself"},
        {" --export-save " + (root.path() / "no/such/folder/save.json").string(), 1,
         "cannot create a file beside"},
        {" --import-save " + (root.path() / "huge.json").string(), 1,
         "(\"Coins\"): value 18446744073709551615 does not fit a 32-bit int"},
        {" --import-save " + data.string(), 1, "not a regular file"},
        {" --export-save a.json --import-save b.json", 2,
         "--export-save and --import-save cannot be given together"},
    };
    for (const Case& c : cases) {
        auto r = RunGame(game() + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    // Compared byte for byte once all the cases have run, so a change by one of them shows here.
    EXPECT_EQ(ReadAll(data / "prefs.db"), before);
    // A relative path lands in the working directory, which the game inherits from this test.
    EXPECT_FALSE(fs::exists("a.json"));
    auto check = RunGame(game(), "expect prefs Coins int == 5000\n");
    EXPECT_EQ(check.status, 0) << check.out;
}

}  // namespace
