// A save file edited by hand or by another program can hold a string value whose
// bytes are not UTF-8. The store keeps it as it is, and an export writes it with
// U+FFFD in place of the bad bytes instead of stopping.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/save_transfer.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ForeignBytesTest, AStringThatIsNotUtf8IsKeptAndExported) {
    tl::testing::TempDir dir("tl-prefs-bytes");
    fs::path db = dir.path() / "prefs.db";
    tl::Log log;
    log.setStderr(false);
    {
        tl::PrefsStore store;
        ASSERT_TRUE(store.open(db, log));
        store.setInt("Coins", 40);
        ASSERT_TRUE(store.flush());
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h,
                           "INSERT INTO prefs VALUES('Rod2', 2, X'C5FF41');"
                           "INSERT INTO prefs VALUES('Next', 2, CAST(X'74727565FE' AS TEXT));",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);

    tl::PrefsStore store;
    ASSERT_TRUE(store.open(db, log));
    EXPECT_EQ(store.getString("Rod2"),
              "\xc5\xff"
              "A");
    EXPECT_EQ(store.getString("Next"), "true\xfe");
    EXPECT_EQ(store.getInt("Coins"), 40);

    std::string error;
    fs::path out = dir.path() / "save.json";
    ASSERT_TRUE(tl::ExportSave(store, out, error)) << error;
    std::ifstream in(out);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << "the export is valid JSON";
    std::string rod2;
    for (const auto& k : doc["keys"])
        if (k["key"] == "Rod2") rod2 = k["value"].get<std::string>();
    EXPECT_EQ(rod2,
              "\xef\xbf\xbd\xef\xbf\xbd"
              "A");

    // The exported file imports into a fresh store.
    tl::PrefsStore fresh;
    ASSERT_TRUE(tl::ImportSave(fresh, out, error)) << error;
    EXPECT_EQ(fresh.getString("Rod2"), rod2);
    EXPECT_EQ(fresh.getInt("Coins"), 40);
}

}  // namespace
