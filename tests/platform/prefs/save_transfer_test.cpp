/*
 * Exports a store to JSON and imports it into another, then feeds both functions input and targets
 * they must refuse. An import is all or nothing: the tests keep a known value in the store, try a
 * bad file, and check that the value, the unsaved mark and the error text show no change. An
 * export must likewise leave an older file whole when it fails, and must not write over the
 * database it reads from. The write failure is staged in a child process under a file size limit.
 */
#include "platform/prefs/save_transfer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/prefs/prefs_store.h"

namespace fs = std::filesystem;

namespace {

struct SaveTransferTest : ::testing::Test {
    // The process id keeps test runs that go on at the same time out of each other's folders. An
    // id can come round again, so SetUp also clears what an earlier run may have left there.
    fs::path dir = fs::temp_directory_path() / ("tl_transfer_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    // Binary and unformatted, so a database file can be compared byte for byte. A missing file
    // reads as an empty string.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Equal as stored values, a NaN equal to a NaN and -0 apart from 0.
bool SameValue(const tl::PrefsValue& a, const tl::PrefsValue& b) {
    // get_if gives null when the value is not a float. Unless both are floats, the variant's own
    // comparison decides, and it treats different types as unequal: an int 1 is not a float 1.0.
    const auto* fa = std::get_if<float>(&a);
    const auto* fb = std::get_if<float>(&b);
    if (fa == nullptr || fb == nullptr) return a == b;
    // Plain == is wrong here in two ways: a NaN never equals itself, and 0.0f == -0.0f is true.
    // The sign bit tells the zeros apart.
    if (std::isnan(*fa) || std::isnan(*fb)) return std::isnan(*fa) && std::isnan(*fb);
    return *fa == *fb && std::signbit(*fa) == std::signbit(*fb);
}

TEST_F(SaveTransferTest, RoundTripKeepsEveryValueTheStoreCanHoldAndReplacesTheRest) {
    using Limits = std::numeric_limits<float>;
    tl::PrefsStore played;
    ASSERT_TRUE(played.open(dir / "a.db", tl::Log::main()));
    played.setInt("Coins", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int constant.
    played.setInt("Xp", -2147483647 - 1);
    played.setInt("unlocklevels", 20);
    played.setFloat("btime", -110.25f);
    // JSON has no number for NaN or the infinities, so these three check that the format carries
    // them in another form and brings them back as floats.
    played.setFloat("nan", Limits::quiet_NaN());
    played.setFloat("inf", Limits::infinity());
    played.setFloat("-inf", -Limits::infinity());
    played.setFloat("negative zero", -0.0f);
    played.setFloat("largest", Limits::max());
    played.setFloat("lowest", Limits::lowest());
    played.setFloat("tiniest", Limits::denorm_min());
    played.setFloat("third", 1.0f / 3.0f);
    played.setString("Next", "true");
    played.setString("quote \"and\" ; semicolon", "line\nbreak");
    played.setString("Rod2", "");
    played.setString("", "an empty key");
    played.setString("unicode", "\xc3\xa5 \xe2\x9c\x93");
    ASSERT_TRUE(played.flush());
    std::string error;
    ASSERT_TRUE(tl::ExportSave(played, dir / "save.json", error)) << error;

    tl::PrefsStore fresh;
    ASSERT_TRUE(fresh.open(dir / "b.db", tl::Log::main()));
    // "Stale" is not in the export and must vanish; "Coins" is in both and must change from 1 to
    // 2147483647. Together they tell a replacement from a merge.
    fresh.setInt("Stale", 5);
    fresh.setInt("Coins", 1);
    ASSERT_TRUE(fresh.flush());
    ASSERT_TRUE(tl::ImportSave(fresh, dir / "save.json", error)) << error;
    EXPECT_FALSE(fresh.hasKey("Stale")) << "an import replaces the save";
    EXPECT_FALSE(fresh.hasUnflushed()) << "an import is saved when it returns";
    // Closed and opened again so that the comparison uses what reached the disk, not what the
    // import left in memory.
    fresh.close();
    tl::PrefsStore reopened;
    ASSERT_TRUE(reopened.open(dir / "b.db", tl::Log::main()));
    // entries() lists keys in the same order for both stores, so the two lists can be compared
    // index by index once their sizes agree.
    auto a = played.entries(), b = reopened.entries();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].type, b[i].type) << a[i].key;
        EXPECT_TRUE(SameValue(a[i].value, b[i].value)) << a[i].key;
    }
}

TEST_F(SaveTransferTest, DamagedOrWronglyTypedFilesChangeNothing) {
    // `says` is a piece of the message that has to appear, so a file refused for the wrong reason
    // fails too. Several cases sit just past an edge: 2147483648 and -2147483649 are one beyond an
    // int, and version 1.0 is a JSON float and not the integer 1. In the "Xp" case a good Coins
    // entry comes first, so applying entries while reading would be noticed.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"format": "other", "version": 1, "keys": []})", "not a Tightline save"},
        {R"({"format": "tightline-save", "version": 7, "keys": []})", "version"},
        {R"({"format": "tightline-save", "version": 1})", "no list of keys"},
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "Coins", "type": "int", "value": 1},
            {"key": "Xp", "type": "int", "value": "fifty"}]})",
         "\"Xp\""},
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "Coins", "type": "int", "value": 1.5}]})",
         "whole number"},
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "Coins", "type": "int", "value": 99999999999}]})",
         "32-bit"},
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "Coins", "type": "money", "value": 1}]})",
         "unknown type"},
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "Coins", "type": "int", "value": 1}, {"key": "Coins", "type": "int", "value": 2}]})",
         "twice"},
        {R"({"format": "tightline-save", "version": 1, "keys": [{"type": "int", "value": 1}]})",
         "no key name"},
        // Members of another JSON type than the format has.
        {R"({"format": 5, "version": 1, "keys": []})", "not a Tightline save"},
        {R"({"format": null, "version": 1, "keys": []})", "not a Tightline save"},
        {R"({"format": ["tightline-save"], "version": 1, "keys": []})", "not a Tightline save"},
        {R"({"format": "tightline-save", "version": "1", "keys": []})", "version"},
        {R"({"format": "tightline-save", "version": {"major": 1}, "keys": []})", "version"},
        {R"({"format": "tightline-save", "version": 1.0, "keys": []})", "version"},
        {R"([1, 2, 3])", "not a Tightline save"},
        // Whole numbers past 32 bits, either way, by name and never wrapped.
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "Coins", "type": "int", "value": 18446744073709551615}]})",
         "(\"Coins\"): value 18446744073709551615 does not fit a 32-bit int"},
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "Coins", "type": "int", "value": 2147483648}]})",
         "32-bit"},
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "Coins", "type": "int", "value": -2147483649}]})",
         "32-bit"},
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "btime", "type": "float", "value": 1e39}]})",
         "does not fit a float"},
        {R"({"format": "tightline-save", "version": 1, "keys": [
            {"key": "btime", "type": "float", "value": "fast"}]})",
         "\"nan\", \"inf\""},
    };
    tl::PrefsStore store;
    ASSERT_TRUE(store.open(dir / "c.db", tl::Log::main()));
    // No case holds 300 for Coins, so even a partly applied import would show. The flush makes the
    // later hasUnflushed check meaningful, since nothing is waiting when the loop starts.
    store.setInt("Coins", 300);
    store.flush();
    for (const Case& c : cases) {
        write("bad.json", c.text);
        std::string error;
        EXPECT_FALSE(tl::ImportSave(store, dir / "bad.json", error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("unchanged"), std::string::npos) << error;
        EXPECT_EQ(store.getInt("Coins"), 300) << c.text;
        EXPECT_FALSE(store.hasUnflushed());
    }
    std::string error;
    EXPECT_FALSE(tl::ImportSave(store, dir / "missing.json", error));
}

// Files no save can be: what cannot be read whole at once or is too big.
TEST_F(SaveTransferTest, ImportTakesOnlyARegularFileOfASavesSize) {
    // Opening a fifo to read normally waits for a writer, and none will come here. The kind of
    // file must be settled before any ordinary read, or the test would hang.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    {
        std::ofstream big(dir / "big.json");
        big << R"({"format": "tightline-save", "version": 1, "keys": [)";
        // Spaces between brackets are valid JSON, so size is the sole reason to refuse this file.
        // The padding alone is kMaxSaveBytes long and the text around it takes the file over the
        // limit. The braces close the stream, so all of it is on disk before the import.
        big << std::string(tl::kMaxSaveBytes, ' ') << "]}";
    }
    {
        std::ofstream many(dir / "many.json");
        many << R"({"format": "tightline-save", "version": 1, "keys": [)";
        // The loop includes the limit itself, so it writes kMaxSaveKeys + 1 entries, one too many.
        // Each key is different, which keeps the duplicate check out of it.
        for (size_t i = 0; i <= tl::kMaxSaveKeys; ++i)
            many << (i ? "," : "") << R"({"key": "k)" << i << R"(", "type": "int", "value": 1})";
        many << "]}";
    }
    // Makes sure the size limit does not catch this file first; otherwise the key limit would go
    // untested.
    ASSERT_LT(fs::file_size(dir / "many.json"), tl::kMaxSaveBytes);
    struct Case {
        fs::path file;
        const char* says;
    } cases[] = {
        {dir / "fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir / "folder", "not a regular file"},
        {dir / "big.json", "larger than a save can be"},
        {dir / "many.json", "more keys than a save can hold"},
    };
    tl::PrefsStore store;
    ASSERT_TRUE(store.open(dir / "d.db", tl::Log::main()));
    store.setInt("Coins", 300);
    ASSERT_TRUE(store.flush());
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(tl::ImportSave(store, c.file, error)) << c.file;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("unchanged"), std::string::npos) << error;
        EXPECT_EQ(store.getInt("Coins"), 300) << c.file;
    }
}

TEST_F(SaveTransferTest, ExportRefusesTheLiveSaveAsItsTarget) {
    tl::PrefsStore store;
    ASSERT_TRUE(store.open(dir / "prefs.db", tl::Log::main()));
    store.setInt("Coins", 300);
    ASSERT_TRUE(store.flush());
    const std::string before = Read(dir / "prefs.db");
    fs::create_symlink(dir / "prefs.db", dir / "link.json");
    // Four ways to hit the database: its own path, the same path with a "." in it, a link to it,
    // and the journal name SQLite uses beside it. Comparing path texts would catch just the first.
    // A foreign file under the journal name could be taken for a journal to roll back.
    for (const fs::path& target :
         {dir / "prefs.db", dir / "." / "prefs.db", dir / "link.json", dir / "prefs.db-journal"}) {
        std::string error;
        EXPECT_FALSE(tl::ExportSave(store, target, error)) << target;
        EXPECT_NE(error.find("is the live save"), std::string::npos) << error;
    }
    EXPECT_EQ(Read(dir / "prefs.db"), before);
    EXPECT_FALSE(fs::exists(dir / "prefs.db-journal"));
}

TEST_F(SaveTransferTest, StoreThatCouldNotOpenItsFileNeitherExportsNorImports) {
    // The target does not exist, and a store refuses a path that is a link, so open() fails and
    // the store runs in memory.
    fs::create_symlink(dir / "nowhere.db", dir / "prefs.db");
    tl::Log log;
    log.setStderr(false);
    tl::PrefsStore store;
    ASSERT_FALSE(store.open(dir / "prefs.db", log));
    // An export of this store would hold none of the player's saved values, so it must not replace
    // an earlier, better one.
    write("old.json", "an older export");
    std::string error;
    EXPECT_FALSE(tl::ExportSave(store, dir / "old.json", error));
    EXPECT_NE(error.find("could not be opened"), std::string::npos) << error;
    EXPECT_EQ(Read(dir / "old.json"), "an older export");
    // A valid file, so the refusal can come only from the state of the store.
    write("good.json", R"({"format": "tightline-save", "version": 1, "keys": []})");
    EXPECT_FALSE(tl::ImportSave(store, dir / "good.json", error));
    EXPECT_NE(error.find("could not be opened"), std::string::npos) << error;
}

// Runs in a child whose files may not grow past a few bytes, as on a full disk,
// and returns what went wrong.
std::string FullDiskExportScenario(const fs::path& dir) {
    tl::PrefsStore store;
    // A store in memory needs no database file, so the size limit set below affects the export
    // alone.
    if (!store.open({}, tl::Log::main())) return "no store";
    // Forty entries make the JSON far longer than the 64 bytes allowed below, so the write breaks
    // off partway.
    for (int i = 0; i < 40; ++i) store.setInt("key" + std::to_string(i), i);
    std::ofstream(dir / "save.json") << "an older export";
    ::signal(SIGXFSZ, SIG_IGN);
    // A write past the limit normally raises SIGXFSZ, which ends the process. With that signal
    // ignored above, the write returns an error instead, as it would on a full disk. The older
    // export is written before this point and is shorter than the limit.
    rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no file size limit";
    std::string error, failures;
    if (tl::ExportSave(store, dir / "save.json", error)) failures += "reported success; ";
    if (error.find("cannot write") == std::string::npos) failures += "no reason: " + error + "; ";
    std::ifstream in(dir / "save.json");
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    if (kept != "an older export") failures += "the older export is gone; ";
    // The folder was empty before the test, so anything besides save.json is a temporary file that
    // the failed export left behind.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "save.json") failures += "left " + e.path().string() + "; ";
    return failures;
}

// Runs in a child because the size limit and the ignored signal would otherwise stay with the
// later tests; the hard limit could not be raised again without root. std::_Exit skips the child's
// TearDown, which leaves the folder for the parent to remove.
TEST_F(SaveTransferTest, ExportThatCannotBeWrittenWholeLeavesTheOlderFileAndNoTemporary) {
    EXPECT_EXIT(
        {
            std::string failures = FullDiskExportScenario(dir);
            std::fprintf(stderr, "failures: %s\n", failures.c_str());
            std::_Exit(failures.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "failures: \n");
}

}  // namespace
