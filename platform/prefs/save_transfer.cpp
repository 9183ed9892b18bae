/*
 * Carries the contents of a PrefsStore to a JSON file and back. Export turns the store's entries
 * into one document, holds it to the same size and key limits that import applies, and swaps it
 * into place through a temporary file. Import reads the file under a size limit, parses it and
 * checks each entry into a list; only a complete list reaches replaceAll(), so a bad file is
 * refused before the store is touched. The checking helpers return nothing for good input and
 * otherwise the reason, which ends up in the caller's error text.
 */
#include "platform/prefs/save_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/prefs/prefs_store.h"

namespace tl {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// CheckDocument() takes only these exact values, so changing either one makes earlier exports
// unreadable to an import.
constexpr const char* kFormat = "tightline-save";
constexpr int kVersion = 1;

// Check() compares against these same words, so a change here needs the same change there.
const char* TypeName(PrefsType t) {
    switch (t) {
        case PrefsType::Int:
            return "int";
        case PrefsType::Float:
            return "float";
        case PrefsType::String:
            return "string";
    }
    return "?";
}

// JSON has no NaN or infinity; they go as words, so that every float comes back.
json FloatValue(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // The json number is a double, which holds any finite float exactly: 0.1f is written as
    // 0.10000000149011612 and narrows back to the same float.
    return f;
}

std::optional<float> FloatWord(const std::string& word) {
    if (word == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (word == "inf") return std::numeric_limits<float>::infinity();
    if (word == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

json ValueOf(const PrefsEntry& e) {
    if (const auto* f = std::get_if<float>(&e.value)) return FloatValue(*f);
    if (const auto* i = std::get_if<int32_t>(&e.value)) return *i;
    return std::get<std::string>(e.value);
}

std::optional<std::string> CheckInt(const json& v, const std::string& at, PrefsEntry& out) {
    // The parser stores 5.0 as a floating-point number, so it is refused here although its value
    // is whole.
    if (!v.is_number_integer()) return at + ": an int value must be a whole number";
    // An unsigned number read as signed would wrap: compare it as what it is.
    bool fits = v.is_number_unsigned()
                    ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                    : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    // 2147483647 passes and 2147483648 does not; 18446744073709551615 would turn into -1 if read
    // as signed.
    if (!fits) return at + ": value " + v.dump() + " does not fit a 32-bit int";
    out.type = PrefsType::Int;
    out.value = static_cast<int32_t>(v.get<int64_t>());
    return std::nullopt;
}

std::optional<std::string> CheckFloat(const json& v, const std::string& at, PrefsEntry& out) {
    std::optional<float> f;
    if (v.is_string()) {
        f = FloatWord(v.get<std::string>());
        if (!f) return at + ": a float value must be a number, \"nan\", \"inf\" or \"-inf\"";
    } else if (v.is_number()) {
        double d = v.get<double>();
        // Tested while still a double, because converting one beyond float's range is undefined:
        // 1e39 is refused. A whole number such as 3 is accepted and becomes 3.0.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return at + ": value does not fit a float";
        f = static_cast<float>(d);
    } else {
        return at + ": a float value must be a number";
    }
    out.type = PrefsType::Float;
    out.value = *f;
    return std::nullopt;
}

// Null when the entry is good; otherwise why not.
std::optional<std::string> Check(const json& e, size_t i, PrefsEntry& out) {
    std::string at = "keys[" + std::to_string(i) + "]";
    if (!e.is_object()) return at + " is not an object";
    // contains() comes first because [] on a const json with a missing name is undefined.
    if (!e.contains("key") || !e["key"].is_string()) return at + " has no key name";
    out.key = e["key"].get<std::string>();
    at += " (\"" + out.key + "\")";
    if (!e.contains("type") || !e["type"].is_string()) return at + " has no type";
    if (!e.contains("value")) return at + " has no value";
    std::string type = e["type"].get<std::string>();
    const json& v = e["value"];
    if (type == "int") return CheckInt(v, at, out);
    if (type == "float") return CheckFloat(v, at, out);
    if (type == "string") {
        if (!v.is_string()) return at + ": a string value must be a string";
        out.type = PrefsType::String;
        out.value = v.get<std::string>();
        return std::nullopt;
    }
    return at + ": unknown type \"" + type + "\"";
}

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure, or the loop could spin without end; a short
        // write just moves done forward.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes `bytes` to a new file beside `file`, makes sure they are on the disk,
// then puts it in place: a reader finds the old file or the whole new one. The
// new file is removed when anything fails.
bool ReplaceFile(const fs::path& file, const std::string& bytes, std::string& error) {
    // mkostemp() overwrites the X's in place with the name it picked. Staying in the target's
    // folder keeps the rename within one file system, where it can replace the old file in one
    // step.
    std::string tmp = file.string() + ".XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Errno("cannot create a file beside " + file.string());
        return false;
    }
    auto fail = [&](const std::string& what) {
        // Taken first, since close() and unlink() may change errno.
        error = Errno(what);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!WriteAll(fd, bytes)) return fail("cannot write " + tmp);
    if (::fchmod(fd, 0644) != 0) return fail("cannot set the rights of " + tmp);
    // Must come before the rename, or a power cut could leave the final name on a file whose data
    // never arrived.
    if (::fsync(fd) != 0) return fail("cannot write " + tmp + " to the disk");
    // Some file systems report a failed write only at close.
    int closed = ::close(fd);
    // Tells fail() not to close the descriptor again; its number may already belong to another
    // file.
    fd = -1;
    if (closed != 0) return fail("cannot write " + tmp);
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot write " + file.string());
    // The rename itself lasts once the folder is on the disk; the file is whole either way.
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// True when `file` is the store's own file or one of SQLite's files beside it.
bool IsLiveStore(const PrefsStore& store, const fs::path& file) {
    if (store.file().empty()) return false;
    std::error_code ec;
    // weakly_canonical() resolves links in the part that exists and accepts a missing tail, so a
    // file not made yet can be compared too.
    fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
    fs::path live = fs::weakly_canonical(fs::absolute(store.file(), ec), ec);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::path side = live.string() + suffix;
        // The path test catches a side file that does not exist at the moment, such as the "-wal"
        // one; equivalent() catches another name for the same file, such as a hard link.
        if (target == side || fs::equivalent(file, side, ec)) return true;
    }
    return false;
}

// The whole of a regular file of at most kMaxSaveBytes; a FIFO, a device or a
// folder is refused before a byte is read, so nothing can block or flood.
bool ReadSaveFile(const fs::path& file, std::string& text, std::string& why) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one read.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxSaveBytes) {
        why = "larger than a save can be (" + std::to_string(kMaxSaveBytes) + " bytes)";
    } else {
        // Read to one byte past the limit, in case the file grows meanwhile.
        text.resize(kMaxSaveBytes + 1);
        size_t got = 0;
        // Stops at the end of the file, on an error or when the buffer is full. A full buffer
        // means got is 4194305, one over the limit, and the file is refused.
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) why = std::string("cannot read: ") + std::strerror(errno);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        text.resize(got);
        if (got > kMaxSaveBytes)
            why = "larger than a save can be (" + std::to_string(kMaxSaveBytes) + " bytes)";
    }
    ::close(fd);
    // The reason doubles as the result, so the caller must pass it in empty.
    return why.empty();
}

std::optional<std::string> CheckDocument(const json& doc, std::vector<PrefsEntry>& entries) {
    if (doc.is_discarded()) return "not valid JSON";
    const auto member = [&doc](const char* name) -> const json* {
        auto it = doc.find(name);
        return it == doc.end() ? nullptr : &*it;
    };
    if (!doc.is_object()) return "not a Tightline save";
    const json* format = member("format");
    if (format == nullptr || !format->is_string() || *format != kFormat)
        return "not a Tightline save";
    const json* version = member("version");
    // The integer test is needed because json compares 1.0 and 1 as equal.
    if (version == nullptr || !version->is_number_integer() || *version != kVersion)
        return "unknown save version";
    const json* keys = member("keys");
    if (keys == nullptr || !keys->is_array()) return "no list of keys";
    if (keys->size() > kMaxSaveKeys)
        return "more keys than a save can hold (" + std::to_string(kMaxSaveKeys) + ")";
    std::set<std::string> seen;
    for (size_t i = 0; i < keys->size(); ++i) {
        PrefsEntry e;
        if (auto why = Check((*keys)[i], i, e)) return why;
        // replaceAll() needs one entry per key: of two "Coins" entries it would keep the later in
        // memory and silently lose the other.
        if (!seen.insert(e.key).second) return "key \"" + e.key + "\" appears twice";
        entries.push_back(std::move(e));
    }
    return std::nullopt;
}

}  // namespace

bool ExportSave(const PrefsStore& store, const fs::path& file, std::string& error) {
    if (!store.holdsTheSave()) {
        error = "the save " + store.file().string() + " could not be opened; nothing exported";
        return false;
    }
    // The rename in ReplaceFile() would otherwise put JSON where the database is.
    if (IsLiveStore(store, file)) {
        error = file.string() + " is the live save itself; export to another file";
        return false;
    }
    std::vector<PrefsEntry> entries = store.entries();
    if (entries.size() > kMaxSaveKeys) {
        error = "the save holds " + std::to_string(entries.size()) +
                " keys, more than an import takes (" + std::to_string(kMaxSaveKeys) + ")";
        return false;
    }
    // An explicit array, so that an empty store writes [] and not null, which CheckDocument()
    // would refuse as no list of keys.
    json keys = json::array();
    for (const PrefsEntry& e : entries)
        keys.push_back({{"key", e.key}, {"type", TypeName(e.type)}, {"value", ValueOf(e)}});
    json doc = {{"format", kFormat}, {"version", kVersion}, {"keys", keys}};
    // A string edited into the file may hold bytes that are not UTF-8; they are
    // written as U+FFFD rather than stopping the export.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (text.size() > kMaxSaveBytes) {
        error = "the save takes " + std::to_string(text.size()) +
                " bytes as JSON, more than an import takes (" + std::to_string(kMaxSaveBytes) + ")";
        return false;
    }
    return ReplaceFile(file, text, error);
}

bool ImportSave(PrefsStore& store, const fs::path& file, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = file.string() + ": " + why + "; the save is unchanged";
        return false;
    };
    std::string text, why;
    if (!ReadSaveFile(file, text, why)) return fail(why);
    std::vector<PrefsEntry> entries;
    try {
        // With exceptions off, a syntax error gives a discarded value, which CheckDocument()
        // reports; the catch below is for what reading the parsed values may throw.
        if (auto bad = CheckDocument(json::parse(text, nullptr, false), entries)) return fail(*bad);
    } catch (const json::exception& e) {
        return fail(std::string("not a readable save: ") + e.what());
    }
    if (!store.replaceAll(std::move(entries), why)) return fail("cannot write: " + why);
    return true;
}

}  // namespace tl
