/*
 * Reads are served from values_, while writes gather in dirty_ until flush() commits them as one
 * batch. Opening goes through openFile(), which loads the file or lets recover() set a damaged one
 * aside and start again; adopt() merges what was read with what memory already holds. tick() calls
 * flush() once dirty values have waited long enough, and a flush first retries an open that failed
 * on a lock. A failed save leaves dirty_ as it was, so a later flush sends the same keys again.
 */
#include "platform/prefs/prefs_store.h"

#include <cmath>
#include <ctime>
#include <system_error>

namespace tl {

namespace fs = std::filesystem;
using detail::PrefsFile;

namespace {

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file to "<file>.corrupt-<unix time>"; empty result and `error` set on failure.
fs::path moveAside(const fs::path& file, std::string& error) {
    std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    fs::path target = base;
    // rename() could replace an existing file, so a taken name gets a number: a second move within
    // the same second ends in ".1", a third in ".2".
    for (int n = 1; pathExists(target); ++n) target = base + "." + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A journal left beside the damaged file belongs to it: replayed into the
    // fresh file it would do harm.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file.string() + suffix;
        if (pathExists(side)) fs::rename(side, target.string() + suffix, ec);
    }
    return target;
}

}  // namespace

PrefsStore::~PrefsStore() {
    if (hasUnflushed()) flush();
}

bool PrefsStore::open(const fs::path& dbFile, Log& log) {
    // Runs before log_ and path_ change, so a failed flush of the earlier file is reported to the
    // earlier log under its own path.
    close();
    log_ = &log;
    path_ = dbFile;
    memoryOnly_ = dbFile.empty();
    return memoryOnly_ || openFile(kBusyWaitMs);
}

bool PrefsStore::openFile(int busyWaitMs) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path_, ec))) {
        log_->error("prefs: " + path_.string() +
                    " is a symbolic link, not a save file; values are kept in memory only");
        return false;
    }
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    PrefsFile::Loaded loaded = file_.open(path_, busyWaitMs);
    retryOpen_ = loaded.status == PrefsFile::Status::Busy;
    if (loaded.status == PrefsFile::Status::Ok) {
        adopt(loaded);
        return true;
    }
    if (loaded.status == PrefsFile::Status::Unreadable && pathExists(path_)) {
        return recover(loaded.reason);
    }
    log_->error("prefs: cannot open " + path_.string() + ": " + loaded.reason +
                (retryOpen_ ? "; values are kept in memory and the file is tried again at the "
                              "next save"
                            : "; the file is left as it is and values are kept in memory only"));
    return false;
}

bool PrefsStore::recover(const std::string& reason) {
    std::string error;
    fs::path moved = moveAside(path_, error);
    if (moved.empty()) {
        log_->error("prefs: " + path_.string() + " cannot be read (" + reason +
                    ") nor moved aside (" + error + "); values are kept in memory only");
        return false;
    }
    log_->error("prefs: " + path_.string() + " cannot be read (" + reason + "); moved it to " +
                moved.string() + " and started fresh");
    PrefsFile::Loaded loaded = file_.open(path_, kBusyWaitMs);
    if (loaded.status == PrefsFile::Status::Ok) {
        adopt(loaded);
        return true;
    }
    log_->error("prefs: cannot create " + path_.string() + ": " + loaded.reason +
                "; values are kept in memory only");
    return false;
}

// A value written while the file could not be had is newer than the file's.
void PrefsStore::adopt(PrefsFile::Loaded& loaded) {
    // try_emplace leaves a key that is already there alone. If Coins was set to 5 while the file
    // was locked and the file says 3, the 5 stays, is still dirty and goes out with the next
    // write. Keys taken from the file are not marked dirty.
    for (PrefsEntry& e : loaded.entries) values_.try_emplace(std::move(e.key), std::move(e.value));
    for (const std::string& why : loaded.skipped) {
        log_->error("prefs: " + path_.string() + ": skipped " + why);
    }
}

bool PrefsStore::close() {
    // Needs the open file, path_ and values_, so it comes first. The store is emptied even when
    // this fails: false then means that unsaved values are gone.
    bool ok = flush();
    file_.close();
    values_.clear();
    dirty_.clear();
    path_.clear();
    memoryOnly_ = true;
    retryOpen_ = false;
    sinceFlush_ = 0.0;
    return ok;
}

const PrefsStore::Value* PrefsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t PrefsStore::getInt(std::string_view key, int32_t def) const {
    const Value* v = find(key);
    // get_if does not convert: a key stored as the float 2.0 gives def here, just as a missing key
    // does.
    const auto* i = v != nullptr ? std::get_if<int32_t>(v) : nullptr;
    return i != nullptr ? *i : def;
}

float PrefsStore::getFloat(std::string_view key, float def) const {
    const Value* v = find(key);
    const auto* f = v != nullptr ? std::get_if<float>(v) : nullptr;
    return f != nullptr ? *f : def;
}

std::string PrefsStore::getString(std::string_view key, std::string_view def) const {
    const Value* v = find(key);
    const auto* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
    return s != nullptr ? *s : std::string(def);
}

bool PrefsStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

// A key not dirty holds what the file holds, so writing the same value again (as
// the game does with its once-only flags at every cast and catch) leaves nothing to
// save: no commit, no disk write, every few seconds of play.
void PrefsStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PrefsStore::flush() {
    // Restarted even if the save then fails, so tick() waits another full kAutoFlushSeconds before
    // the next try instead of trying at every call.
    sinceFlush_ = 0.0;
    if (dirty_.empty()) return true;
    // A retry does not hold the game up as long as the first open may.
    if (!file_.isOpen() && retryOpen_ && !openFile(kRetryWaitMs)) return false;
    if (!file_.isOpen()) {
        // Memory only by choice: nothing to write. After a failed open: nowhere to write.
        if (memoryOnly_) dirty_.clear();
        return memoryOnly_;
    }
    std::vector<Entry> batch;
    batch.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        // at() finds each dirty key, because set() stores the value before marking the key, and
        // values_ is not cleared without dirty_.
        const Value& v = values_.at(key);
        batch.push_back({key, typeOf(v), v});
    }
    std::string error;
    if (!file_.write(batch, error)) {
        log_->error("prefs: cannot save " + std::to_string(batch.size()) + " values to " +
                    path_.string() + ": " + error + "; keeping them for the next try");
        return false;
    }
    dirty_.clear();
    ++commits_;
    return true;
}

void PrefsStore::tick(double unscaledSeconds) {
    if (dirty_.empty()) {
        sinceFlush_ = 0.0;
        return;
    }
    // A NaN, infinite or negative step is dropped; a single NaN would stick in the sum and keep
    // the comparison below false. With steps of 2 s the sum goes 2, 4, 6 and the third call
    // flushes.
    if (std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0) sinceFlush_ += unscaledSeconds;
    if (sinceFlush_ >= kAutoFlushSeconds) flush();
}

std::vector<PrefsStore::Entry> PrefsStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, typeOf(value), value});
    return out;
}

bool PrefsStore::replaceAll(std::vector<Entry> entries, std::string& error) {
    if (!holdsTheSave()) {
        error = "the save " + path_.string() + " could not be opened";
        return false;
    }
    // The file goes first: if it refuses, memory has not been touched. In memory-only mode there
    // is no file and the swap below is the whole job.
    if (file_.isOpen() && !file_.replace(entries, error)) return false;
    values_.clear();
    // Older unsaved writes go with the old values; a key left dirty without a value would make
    // at() throw in flush().
    dirty_.clear();
    sinceFlush_ = 0.0;
    for (Entry& e : entries) values_[std::move(e.key)] = std::move(e.value);
    return true;
}

}  // namespace tl
