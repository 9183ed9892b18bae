/*
 * Stores preference entries in one SQLite table and reads them all back when the file is opened.
 * Opening runs in a fixed order: set the journal mode, check the file, find or create the table,
 * read the rows, then prepare the insert that later writes reuse. A failure along the way closes
 * the connection and returns a status and reason. Writing and replacing share one transaction, so
 * either all the entries of a call are stored or none are.
 */
#include "platform/prefs/detail/prefs_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace tl::detail {

namespace {

// Finalizes its statement on every way out of a function. A null handle is fine, since
// sqlite3_finalize ignores it.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

using Status = PrefsFile::Status;

// Only SQLite's own verdict that the bytes are no database, or a damaged one, may
// cost the player the file: a sound save that could not be opened for any other
// reason (no rights, no descriptors left, a read-only folder) is left as it is.
Status classify(int code) {
    // Extended result codes keep the primary code in their low byte, so a busy variant such as 517
    // reduces to 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Status::Unreadable;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Status::Busy;
        default:
            return Status::Unavailable;
    }
}

std::string message(sqlite3* db, int code) {
    // SQLite leaves the handle null when it cannot allocate one, and then only the code itself can
    // be put into words.
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

std::string columnText(sqlite3_stmt* st, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(st, column));
    int bytes = sqlite3_column_bytes(st, column);
    // The length comes from SQLite, not from a terminator, so text with zero bytes inside stays
    // whole. NULL and zero-length blobs give a null pointer and become an empty string.
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// Turns a stored value into the kind its type number asks for: 0 an int32, 1 a float, 2 a string.
// An unknown number, or a value stored in a form that does not suit, gives nullopt, and readRows
// skips the row.
std::optional<PrefsValue> readValue(sqlite3_stmt* st, int column, int64_t type) {
    int stored = sqlite3_column_type(st, column);
    switch (type) {
        case 0: {
            if (stored != SQLITE_INTEGER) return std::nullopt;
            int64_t v = sqlite3_column_int64(st, column);
            // SQLite integers have 64 bits: 3000000000 exceeds the int32 maximum of 2147483647 and
            // is refused rather than wrapped.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            return PrefsValue(static_cast<int32_t>(v));
        }
        case 1:
            // SQLite stores NaN as NULL.
            if (stored == SQLITE_NULL) return PrefsValue(std::numeric_limits<float>::quiet_NaN());
            if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) return std::nullopt;
            return PrefsValue(static_cast<float>(sqlite3_column_double(st, column)));
        case 2:
            if (stored != SQLITE_TEXT && stored != SQLITE_BLOB) return std::nullopt;
            return PrefsValue(columnText(st, column));
        default:
            return std::nullopt;
    }
}

bool bindEntry(sqlite3_stmt* st, const PrefsEntry& e) {
    // SQLITE_STATIC makes SQLite read the entry's own bytes without a copy, so the entry must stay
    // alive and unchanged until the statement has been stepped and its bindings cleared, as commit
    // does.
    int rc = sqlite3_bind_text(st, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(st, 2, static_cast<int>(typeOf(e.value)));
    if (rc != SQLITE_OK) return false;
    if (const auto* i = std::get_if<int32_t>(&e.value)) {
        rc = sqlite3_bind_int(st, 3, *i);
    } else if (const auto* f = std::get_if<float>(&e.value)) {
        // Every finite float fits a double exactly, so readValue's cast back returns the same
        // number.
        rc = sqlite3_bind_double(st, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(e.value);
        rc = sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return rc == SQLITE_OK;
}

}  // namespace

PrefsFile::Loaded PrefsFile::open(const std::filesystem::path& file, int busyWaitMs) {
    close();
    // Not through a symbolic link: a dangling one would create its target.
    int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // The message is taken from db_ before fail closes it.
    if (rc != SQLITE_OK) return fail(rc, "cannot open: " + message(db_, rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyWaitMs);
    // The file may come from anywhere: nothing in its schema may run our code paths.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return verifyAndLoad();
}

void PrefsFile::close() {
    // The statement belongs to the connection, so it goes first. Both pointers are then nulled,
    // which makes a second close harmless and lets commit see that no file is open.
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefsFile::Loaded PrefsFile::fail(int code, std::string reason) {
    close();
    Loaded out;
    out.status = classify(code);
    out.reason = std::move(reason);
    return out;
}

PrefsFile::Loaded PrefsFile::verifyAndLoad() {
    // Rollback journal with full sync: a commit is on disk when it returns, and a
    // commit cut short by a crash is rolled back at the next open.
    int rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, message(db_, rc));

    Statement check;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.handle, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.handle);
    if (rc != SQLITE_ROW) return fail(rc, message(db_, rc));
    std::string verdict = columnText(check.handle, 0);
    // A sound database answers with the single row "ok"; any other first row describes damage and
    // is enough to give up. The code is set by hand because the step itself succeeded.
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + verdict);

    std::string reason;
    Loaded out;
    // The table has to exist before its rows can be read or the insert prepared against it.
    if (!ensureTable(reason, rc)) return fail(rc, reason);
    if (!readRows(out, rc)) return fail(rc, message(db_, rc));
    // The key is the primary key, so a repeated key replaces its row, and within one batch the
    // last entry wins.
    rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, message(db_, rc));
    return out;
}

bool PrefsFile::ensureTable(std::string& reason, int& code) {
    std::vector<std::pair<std::string, bool>> columns;  // name, part of the primary key
    if (!tableColumns(columns, code)) {
        reason = message(db_, code);
        return false;
    }
    if (!columns.empty()) {
        // Sorting makes the order of the columns irrelevant: (value, key, type) also passes. The
        // list below is written in sorted order to match.
        std::sort(columns.begin(), columns.end());
        const std::vector<std::pair<std::string, bool>> ours = {
            {"key", true}, {"type", false}, {"value", false}};
        if (columns == ours) return true;
        std::string found;
        for (const auto& column : columns) found += (found.empty() ? "" : ", ") + column.first;
        code = SQLITE_CORRUPT;
        reason = "table prefs has columns (" + found + "), expected (key, type, value)";
        return false;
    }
    int objects = 0;
    if (!countSchemaObjects(objects, code)) {
        reason = message(db_, code);
        return false;
    }
    // Only a file with an empty schema, such as one just created, gets the table. Anything else is
    // reported as corrupt, so nothing is added to another program's database.
    if (objects != 0) {
        code = SQLITE_CORRUPT;
        reason = "no prefs table; the file holds some other database";
        return false;
    }
    code = sqlite3_exec(db_,
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                        "value)",
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) reason = message(db_, code);
    return code == SQLITE_OK;
}

bool PrefsFile::tableColumns(std::vector<std::pair<std::string, bool>>& columns, int& code) {
    Statement st;
    // The EXISTS test admits real tables only. A view called prefs yields no columns, and
    // ensureTable then refuses the file because its schema is not empty.
    code = sqlite3_prepare_v2(db_,
                              "SELECT name, pk FROM pragma_table_info('prefs') WHERE EXISTS "
                              "(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                              "'prefs') ORDER BY cid",
                              -1, &st.handle, nullptr);
    if (code != SQLITE_OK) return false;
    while ((code = sqlite3_step(st.handle)) == SQLITE_ROW) {
        columns.emplace_back(columnText(st.handle, 0), sqlite3_column_int(st.handle, 1) != 0);
    }
    // Success with no columns means there is no such table.
    return code == SQLITE_DONE;
}

bool PrefsFile::countSchemaObjects(int& count, int& code) {
    Statement st;
    code = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &st.handle, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(st.handle);
    if (code != SQLITE_ROW) return false;
    count = sqlite3_column_int(st.handle, 0);
    return true;
}

bool PrefsFile::readRows(Loaded& out, int& code) {
    Statement rows;
    code = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &rows.handle, nullptr);
    if (code != SQLITE_OK) return false;
    while ((code = sqlite3_step(rows.handle)) == SQLITE_ROW) {
        std::string key = columnText(rows.handle, 0);
        int64_t type = sqlite3_column_int64(rows.handle, 1);
        std::optional<PrefsValue> value = readValue(rows.handle, 2, type);
        // One bad row costs only itself: it is noted in skipped and the remaining rows still load.
        if (!value) {
            out.skipped.push_back("key '" + key + "' (type " + std::to_string(type) +
                                  ") has a value that does not fit its type");
            continue;
        }
        // Braced initialisers run left to right, so typeOf reads the value before it is moved
        // from.
        out.entries.push_back({std::move(key), typeOf(*value), std::move(*value)});
    }
    if (code != SQLITE_DONE) return false;
    code = SQLITE_OK;
    return true;
}

bool PrefsFile::write(const std::vector<PrefsEntry>& entries, std::string& error) {
    return commit(entries, false, error);
}

bool PrefsFile::replace(const std::vector<PrefsEntry>& entries, std::string& error) {
    return commit(entries, true, error);
}

bool PrefsFile::commit(const std::vector<PrefsEntry>& entries, bool clearFirst,
                       std::string& error) {
    if (db_ == nullptr || upsert_ == nullptr) {
        error = "no open file";
        return false;
    }
    // Takes the write lock at once, so another writer is met here, after the busy wait, and not
    // halfway through the entries.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The delete is part of the same transaction, so a failed replace brings the old rows back.
    if (rc == SQLITE_OK && clearFirst)
        rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < entries.size(); ++i) {
        // A failed bind has no code to pass on, so SQLITE_RANGE stands in to end the loop and
        // prevent the commit.
        rc = bindEntry(upsert_, entries[i]) ? sqlite3_step(upsert_) : SQLITE_RANGE;
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        // A statement must be reset before it can be bound again. Clearing the bindings also drops
        // the pointers into the entry.
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    // Read before the rollback, which would overwrite the connection's last error.
    error = message(db_, rc);
    // Autocommit is off only while a transaction is open. A failed BEGIN never opened one, and
    // some errors make SQLite roll back by itself.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace tl::detail
