/*
 * Keeps two flat JSON objects, defaults and overrides, and answers each lookup from the overrides
 * first. loadOverrides and applyArg pass their values through acceptOverride, which compares them
 * with the defaults, so loadDefaults has to run before them: where no default is known, a value of
 * any kind but an object is taken. Among overrides of one key the last applied wins. Files go
 * through readText, a nesting check and the parser, and a failure there is logged and returned as
 * false. The typed getters log nothing and give the caller's default for a missing or unsuitable
 * value.
 */
#include "platform/core/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "platform/core/json_error.h"

namespace tl {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Numbers of either spelling are one kind: 1 and 1.0 may replace each other.
std::string kindOf(const json& v) {
    if (v.is_number()) return "a number";
    if (v.is_boolean()) return "true or false";
    if (v.is_string()) return "text";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

// Deeper than any setting needs; a value nested past it is refused before it is
// parsed, as printing it in a message would recurse that deep.
constexpr int kMaxNesting = 64;

// How deep brackets nest in a JSON text, strings skipped; stops counting past `limit`.
int Nesting(std::string_view text, int limit) {
    // For [[1],{"a":[2]}] the depth goes 1, 2, back to 1, then 2 and 3, so the answer is 3.
    // Unbalanced brackets are left for the parser to report.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The whole file, or an error line naming it and the reason.
std::optional<std::string> readText(const fs::path& file, Log& log) {
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    if (!ec && fs::is_directory(st)) {
        log.error("settings: " + file.string() + " is a folder, not a settings file");
        return std::nullopt;
    }
    // Opening a FIFO, for one, could wait for a writer. When status itself fails, neither check
    // applies and the open below decides.
    if (!ec && !fs::is_regular_file(st)) {
        log.error("settings: " + file.string() + " is not a regular file");
        return std::nullopt;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            log.error("settings: cannot read " + file.string());
            return std::nullopt;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw std::ios_base::failure("read error");
        return text;
    } catch (const std::exception& e) {
        log.error("settings: cannot read " + file.string() + ": " + e.what());
        return std::nullopt;
    }
}

std::optional<json> readObject(const fs::path& file, Log& log) {
    std::optional<std::string> text = readText(file, log);
    if (!text) return std::nullopt;
    // The count stops at 65, so 64 levels pass and anything deeper is refused.
    if (Nesting(*text, kMaxNesting) > kMaxNesting) {
        log.error("settings: " + file.string() + ": values nest deeper than " +
                  std::to_string(kMaxNesting) + " levels");
        return std::nullopt;
    }
    json parsed;
    try {
        parsed = json::parse(*text);
    } catch (const json::exception& e) {
        // Any of the library's errors, a number too large for a double included.
        log.error("settings: " + file.string() + ": " + DescribeJsonError(e, *text));
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        log.error("settings: " + file.string() + ": the top level must be an object, not " +
                  kindOf(parsed));
        return std::nullopt;
    }
    return parsed;
}

// HOME comes first, then the user's password entry, then the current folder. pw_dir points into
// the local buffer, so it must be copied into the returned path before the function ends.
fs::path homeDir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        return found->pw_dir;
    }
    return ".";
}

// XDG base directories; relative values are to be ignored.
fs::path xdgDir(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    // An empty value fails this test too, and gives the folder under home like an unset one.
    if (value != nullptr && value[0] == '/') return value;
    return homeDir() / fallbackUnderHome;
}

}  // namespace

bool Settings::loadDefaults(const fs::path& file, Log& log) {
    std::optional<json> parsed = readObject(file, log);
    if (!parsed) return false;
    bool ok = true;
    // Nothing is replaced until the file has parsed, so a bad file leaves the earlier defaults in
    // place. A nested object costs only its own key: the rest is stored, though the result is
    // false.
    defaults_ = json::object();
    for (auto& [key, value] : parsed->items()) {
        if (value.is_object()) {
            log.error("settings: " + file.string() + ": key '" + key +
                      "': nested objects are not allowed; write dotted keys like \"window.width\"");
            ok = false;
            continue;
        }
        defaults_[key] = value;
    }
    return ok;
}

bool Settings::loadOverrides(const fs::path& file, Log& log) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    std::optional<json> parsed = readObject(file, log);
    if (!parsed) return false;
    bool ok = true;
    for (auto& [key, value] : parsed->items()) {
        if (acceptOverride(key, value, file.string(), log)) {
            overrides_[key] = value;
        } else {
            ok = false;
        }
    }
    return ok;
}

bool Settings::applyArg(std::string_view arg, Log& log) {
    std::size_t eq = arg.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        log.error("settings: --set expects KEY=VALUE, got '" + std::string(arg) + "'");
        return false;
    }
    // The first = splits, so a=b=c sets key a to b=c.
    std::string key(arg.substr(0, eq));
    std::string raw(arg.substr(eq + 1));
    if (Nesting(raw, kMaxNesting) > kMaxNesting) {
        log.error("settings: --set: key '" + key + "': the value nests deeper than " +
                  std::to_string(kMaxNesting) + " levels");
        return false;
    }
    // Without exceptions, text that is not JSON comes back as a discarded value. Where the default
    // is text, 42 is stored as the text 42, while a quoted "42" parses to text and loses its
    // quotes; where it is a number, 42 stays a number.
    json value = json::parse(raw, nullptr, false);
    auto def = defaults_.find(key);
    bool textKey = def != defaults_.end() && def->is_string();
    // Ids that look like numbers stay text where text is expected.
    if (value.is_discarded() || (textKey && !value.is_string())) value = raw;
    if (!acceptOverride(key, value, "--set", log)) return false;
    overrides_[key] = std::move(value);
    return true;
}

bool Settings::acceptOverride(const std::string& key, const json& value, const std::string& source,
                              Log& log) const {
    if (value.is_object()) {
        log.error("settings: " + source + ": key '" + key +
                  "': nested objects are not allowed; write dotted keys like \"window.width\"");
        return false;
    }
    auto def = defaults_.find(key);
    // A default of 1.5 accepts 2 but refuses true, text and null. A key without a default has
    // nothing to be compared with and is accepted.
    if (def == defaults_.end() || kindOf(*def) == kindOf(value)) return true;
    // A --set value may hold any bytes; shown, bytes that are not UTF-8 become U+FFFD.
    auto shown = [](const json& v) {
        return v.dump(-1, ' ', false, json::error_handler_t::replace);
    };
    // find cannot give null here, as the key has a default. It shows the value in force, which may
    // be an earlier override.
    log.error("settings: " + source + ": key '" + key + "' must be " + kindOf(*def) + ", not " +
              kindOf(value) + " (" + shown(value) + "); keeping " + shown(*find(key)));
    return false;
}

// The pointer leads into the settings' own JSON, so don't keep it across a later load or applyArg,
// which may replace the value.
const json* Settings::find(std::string_view key) const {
    auto it = overrides_.find(key);
    if (it != overrides_.end()) return &*it;
    it = defaults_.find(key);
    return it != defaults_.end() ? &*it : nullptr;
}

std::string Settings::getString(std::string_view key, std::string_view def) const {
    const json* v = find(key);
    if (v == nullptr) return std::string(def);
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number() || v->is_boolean()) return v->dump();
    return std::string(def);
}

int32_t Settings::getInt(std::string_view key, int32_t def) const {
    const json* v = find(key);
    if (v == nullptr || !v->is_number()) return def;
    // The parser stores whole numbers from 0 up as unsigned, so among parsed values this branch
    // takes the negative ones.
    if (v->is_number_integer() && !v->is_number_unsigned()) {
        int64_t i = v->get<int64_t>();
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(i);
        return def;
    }
    // Unsigned and floating spellings: whole numbers in range only.
    double d = v->get<double>();
    // 800 and 800.0 both give 800; 800.5 and 3000000000 give def. The range is tested before the
    // cast, which is undefined for a double that does not fit.
    if (d != std::trunc(d) || d < std::numeric_limits<int32_t>::min() ||
        d > std::numeric_limits<int32_t>::max())
        return def;
    return static_cast<int32_t>(d);
}

float Settings::getFloat(std::string_view key, float def) const {
    const json* v = find(key);
    return v != nullptr && v->is_number() ? static_cast<float>(v->get<double>()) : def;
}

bool Settings::getBool(std::string_view key, bool def) const {
    const json* v = find(key);
    return v != nullptr && v->is_boolean() ? v->get<bool>() : def;
}

fs::path Settings::userConfigPath() {
    return xdgDir("XDG_CONFIG_HOME", ".config") / "tightline" / "settings.json";
}

fs::path Settings::defaultDataDir() {
    return xdgDir("XDG_DATA_HOME", ".local/share") / "tightline";
}

}  // namespace tl
