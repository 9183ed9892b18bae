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
        Unreadable,   // SQLite finds no database, a damaged one or not ours: moved aside
        Busy,         // another connection holds it (busy, locked): try again later
        Unavailable,  // any other failure (rights, descriptors, disk): leave it alone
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

    /// Opens (creating if absent), verifies and reads the whole table, waiting up
    /// to `busyWaitMs` for another connection's lock.
    Loaded open(const std::filesystem::path& file, int busyWaitMs);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    /// Commits all entries in one transaction. On failure nothing of the batch
    /// is kept in the file and the reason is returned in `error`.
    bool write(const std::vector<PrefsEntry>& entries, std::string& error);
    /// Makes the entries the whole content of the file, in one transaction: on
    /// failure the file keeps what it held.
    bool replace(const std::vector<PrefsEntry>& entries, std::string& error);

private:
    Loaded fail(int code, std::string reason);
    Loaded verifyAndLoad();
    bool ensureTable(std::string& reason, int& code);
    bool tableColumns(std::vector<std::pair<std::string, bool>>& columns, int& code);
    bool countSchemaObjects(int& count, int& code);
    bool readRows(Loaded& out, int& code);
    bool commit(const std::vector<PrefsEntry>& entries, bool clearFirst, std::string& error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace tl::detail
