#include "platform/prefs/save_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/prefs_store.h"

namespace fs = std::filesystem;

namespace {

struct SaveTransferTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tl_transfer_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
};

TEST_F(SaveTransferTest, RoundTripKeepsEveryKeyAndType) {
    tl::PrefsStore played;
    ASSERT_TRUE(played.open(dir / "a.db", tl::Log::main()));
    played.setInt("Coins", 2147483647);
    played.setInt("unlocklevels", 20);
    played.setFloat("btime", -110.25f);
    played.setString("Next", "true");
    played.setString("quote \"and\" ; semicolon", "line\nbreak");
    played.setString("Rod2", "");
    std::string error;
    ASSERT_TRUE(tl::ExportSave(played, dir / "save.json", error)) << error;

    tl::PrefsStore fresh;
    ASSERT_TRUE(fresh.open(dir / "b.db", tl::Log::main()));
    ASSERT_TRUE(tl::ImportSave(fresh, dir / "save.json", error)) << error;
    fresh.close();
    tl::PrefsStore reopened;
    ASSERT_TRUE(reopened.open(dir / "b.db", tl::Log::main()));
    auto a = played.entries(), b = reopened.entries();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].type, b[i].type) << a[i].key;
        EXPECT_EQ(a[i].value, b[i].value) << a[i].key;
    }
}

TEST_F(SaveTransferTest, DamagedOrWronglyTypedFilesChangeNothing) {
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
    };
    tl::PrefsStore store;
    ASSERT_TRUE(store.open(dir / "c.db", tl::Log::main()));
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

}  // namespace
