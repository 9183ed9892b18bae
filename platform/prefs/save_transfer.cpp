#include "platform/prefs/save_transfer.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "platform/prefs/prefs_store.h"

namespace tl {

using nlohmann::json;

namespace {

constexpr const char* kFormat = "tightline-save";
constexpr int kVersion = 1;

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

// Null when the entry is good; otherwise why not.
std::optional<std::string> Check(const json& e, size_t i, PrefsEntry& out) {
    std::string at = "keys[" + std::to_string(i) + "]";
    if (!e.is_object()) return at + " is not an object";
    if (!e.contains("key") || !e["key"].is_string() || e["key"].get<std::string>().empty())
        return at + " has no key name";
    out.key = e["key"].get<std::string>();
    at += " (\"" + out.key + "\")";
    if (!e.contains("type") || !e["type"].is_string()) return at + " has no type";
    if (!e.contains("value")) return at + " has no value";
    std::string type = e["type"].get<std::string>();
    const json& v = e["value"];
    if (type == "int") {
        if (!v.is_number_integer()) return at + ": an int value must be a whole number";
        auto n = v.get<long long>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return at + ": value does not fit a 32-bit int";
        out.type = PrefsType::Int;
        out.value = static_cast<int32_t>(n);
    } else if (type == "float") {
        if (!v.is_number()) return at + ": a float value must be a number";
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return at + ": value does not fit a float";
        out.type = PrefsType::Float;
        out.value = static_cast<float>(d);
    } else if (type == "string") {
        if (!v.is_string()) return at + ": a string value must be a string";
        out.type = PrefsType::String;
        out.value = v.get<std::string>();
    } else {
        return at + ": unknown type \"" + type + "\"";
    }
    return std::nullopt;
}

}  // namespace

bool ExportSave(const PrefsStore& store, const std::filesystem::path& file, std::string& error) {
    json keys = json::array();
    for (const PrefsEntry& e : store.entries()) {
        json v;
        std::visit([&v](const auto& x) { v = x; }, e.value);
        keys.push_back({{"key", e.key}, {"type", TypeName(e.type)}, {"value", v}});
    }
    json doc = {{"format", kFormat}, {"version", kVersion}, {"keys", keys}};
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        // A string edited into the file may hold bytes that are not UTF-8; they are
        // written as U+FFFD rather than stopping the export.
        out << doc.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool ImportSave(PrefsStore& store, const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot open";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    json doc = json::parse(ss.str(), nullptr, false);
    auto fail = [&](const std::string& why) {
        error = file.string() + ": " + why + "; the save is unchanged";
        return false;
    };
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object() || doc.value("format", "") != kFormat) return fail("not a Tightline save");
    if (!doc.contains("version") || doc["version"] != kVersion) return fail("unknown save version");
    if (!doc.contains("keys") || !doc["keys"].is_array()) return fail("no list of keys");
    std::vector<PrefsEntry> entries;
    std::set<std::string> seen;
    for (size_t i = 0; i < doc["keys"].size(); ++i) {
        PrefsEntry e;
        if (auto why = Check(doc["keys"][i], i, e)) return fail(*why);
        if (!seen.insert(e.key).second) return fail("key \"" + e.key + "\" appears twice");
        entries.push_back(std::move(e));
    }
    for (const PrefsEntry& e : entries) {
        if (auto* i = std::get_if<int32_t>(&e.value)) store.setInt(e.key, *i);
        if (auto* f = std::get_if<float>(&e.value)) store.setFloat(e.key, *f);
        if (auto* s = std::get_if<std::string>(&e.value)) store.setString(e.key, *s);
    }
    if (!store.flush()) {
        error = "cannot write the save file";
        return false;
    }
    return true;
}

}  // namespace tl
