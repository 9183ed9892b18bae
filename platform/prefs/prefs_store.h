// Everything the game remembers between runs: typed values by key, read from an
// in-memory copy and written back to an SQLite file in one transaction per flush.
// Main thread only. A file SQLite finds damaged is moved aside and the game starts
// fresh; one it cannot open for any other reason is left alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"
#include "platform/prefs/detail/prefs_file.h"
#include "platform/prefs/prefs_entry.h"

namespace tl {

class PrefsStore {
public:
    using Entry = PrefsEntry;
    using Type = PrefsType;
    using Value = PrefsValue;

    /// Dirty values reach the file at most this long after they were written.
    static constexpr double kAutoFlushSeconds = 5.0;

    /// Starts empty, in memory only, logging to Log::main().
    PrefsStore() = default;
    /// Flushes what is left.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Closes any earlier file, then loads this one (created when absent). An empty
    /// path means memory only. A file that is no database or a damaged one is moved
    /// to "<file>.corrupt-<unix time>" and a fresh one started, with an error line.
    /// False when no file could be had: values then live in memory only, the file
    /// is left untouched and the reason logged. A file another connection held
    /// (busy, locked) is tried again at each flush; a symbolic link is refused.
    /// The log must outlive the store.
    bool open(const std::filesystem::path& dbFile, Log& log);
    /// Flushes, closes and empties the store. Returns the flush result.
    bool close();

    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int32_t value) { set(key, Value(value)); }
    void setFloat(std::string_view key, float value) { set(key, Value(value)); }
    void setString(std::string_view key, std::string_view value) {
        set(key, Value(std::string(value)));
    }

    /// Commits every dirty key in one transaction. On failure (disk full, read
    /// only) logs an error and keeps the values dirty for a later try.
    bool flush();
    /// Flushes once kAutoFlushSeconds of real time have passed with dirty values.
    void tick(double unscaledSeconds);

    /// All values, by key, for export.
    std::vector<Entry> entries() const;
    /// Makes `entries` (one per key) the whole store and commits that in one
    /// transaction. On failure the store and its file keep what they held and
    /// `error` says why; a store whose file could not be opened refuses.
    bool replaceAll(std::vector<Entry> entries, std::string& error);
    /// False when the store meant to have a file and could not open it: what it
    /// holds is then not the save.
    bool holdsTheSave() const { return memoryOnly_ || file_.isOpen(); }
    bool hasUnflushed() const { return !dirty_.empty(); }
    /// Transactions written to the file so far: a page copies the file to lasting
    /// storage whenever this moves.
    uint64_t commits() const { return commits_; }
    /// True when backed by a file: false in memory-only mode and after a failed open.
    bool isPersistent() const { return file_.isOpen(); }
    const std::filesystem::path& file() const { return path_; }

private:
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    // How long an open waits for another connection's lock, first and at a retry.
    static constexpr int kBusyWaitMs = 2000;
    static constexpr int kRetryWaitMs = 100;

    bool openFile(int busyWaitMs);
    bool recover(const std::string& reason);
    void adopt(detail::PrefsFile::Loaded& loaded);

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    detail::PrefsFile file_;
    std::filesystem::path path_;
    Log* log_ = &Log::main();
    bool memoryOnly_ = true;  // by choice; a failed open leaves this false
    bool retryOpen_ = false;  // the open failed for a reason that passes
    double sinceFlush_ = 0.0;
    uint64_t commits_ = 0;
};

}  // namespace tl
