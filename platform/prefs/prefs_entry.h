// One stored preference: a key with a value of exactly one of three kinds.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tl {

/// The stored type number of each kind; it is written to the file, so never renumber.
enum class PrefsType : int32_t { Int = 0, Float = 1, String = 2 };

/// Alternative index matches PrefsType.
using PrefsValue = std::variant<int32_t, float, std::string>;

inline PrefsType typeOf(const PrefsValue& value) {
    return static_cast<PrefsType>(value.index());
}

struct PrefsEntry {
    std::string key;
    PrefsType type = PrefsType::Int;
    PrefsValue value;
};

}  // namespace tl
