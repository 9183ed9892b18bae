// The game's settings: a flat JSON object of keys to values. assets/settings.json
// gives the defaults; the user's settings file and --set KEY=VALUE override them.
// An override of a key the defaults know must keep that key's kind of value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/base/log.h"

namespace tl {

class Settings {
public:
    /// Replaces the defaults. A missing or malformed file is an error.
    bool loadDefaults(const std::filesystem::path& file, Log& log);
    /// Applies a user file on top. Missing is fine; malformed keeps everything as it
    /// was; a single bad key is skipped. Errors name the file and line/column or key.
    bool loadOverrides(const std::filesystem::path& file, Log& log);
    /// "KEY=VALUE" from the command line. VALUE is JSON when it parses as JSON,
    /// else text; for a key whose default is text it is always text.
    bool applyArg(std::string_view keyEqualsValue, Log& log);

    bool has(std::string_view key) const { return find(key) != nullptr; }
    /// Text values as they are; numbers and booleans in their JSON spelling.
    std::string getString(std::string_view key, std::string_view def = {}) const;
    /// Whole numbers in int range only.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    bool getBool(std::string_view key, bool def = false) const;
    /// The raw value (for lists), or null when absent.
    const nlohmann::json* find(std::string_view key) const;

    /// $XDG_CONFIG_HOME/tightline/settings.json, else ~/.config/tightline/settings.json.
    static std::filesystem::path userConfigPath();
    /// $XDG_DATA_HOME/tightline, else ~/.local/share/tightline.
    static std::filesystem::path defaultDataDir();

private:
    bool acceptOverride(const std::string& key, const nlohmann::json& value,
                        const std::string& source, Log& log) const;

    nlohmann::json defaults_ = nlohmann::json::object();
    nlohmann::json overrides_ = nlohmann::json::object();
};

}  // namespace tl
