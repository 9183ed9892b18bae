// The SQLite file behind PrefsStore: checks and loads it at open, writes
// batches of entries in one transaction. Knows nothing of dirty keys or timing.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/prefs_entry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tl::detail {

class PrefsFile {
public:
    enum class Status {
        Ok,
        Unreadable,   // damaged or not ours: the caller moves it aside
        Unavailable,  // healthy as far as we know (locked, out of memory): leave it alone
    };

    struct Loaded {
        Status status = Status::Ok;
        std::string reason;                // why it is not Ok
        std::vector<PrefsEntry> entries;   // when Ok
        std::vector<std::string> skipped;  // rows that could not be read, one text each
    };

    PrefsFile() = default;
    ~PrefsFile() { close(); }
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    /// Opens (creating if absent), verifies and reads the whole table.
    Loaded open(const std::filesystem::path& file);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    /// Commits all entries in one transaction. On failure nothing of the batch
    /// is kept in the file and the reason is returned in `error`.
    bool write(const std::vector<PrefsEntry>& entries, std::string& error);

private:
    Loaded fail(int code, std::string reason);
    Loaded verifyAndLoad();
    bool ensureTable(std::string& reason, int& code);
    bool tableColumns(std::vector<std::pair<std::string, bool>>& columns, int& code);
    bool countSchemaObjects(int& count, int& code);
    bool readRows(Loaded& out, int& code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace tl::detail
