// What a fish is doing. Scripts and the driver read and set it by its name, the
// words of the table below ("idle", "chase", "return", "bitten", "caught").
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class FishState { Idle, Chase, Return, Bitten, Caught };

inline constexpr std::array<std::string_view, 5> kFishStateNames = {"idle", "chase", "return",
                                                                    "bitten", "caught"};

inline std::string_view FishStateName(FishState s) {
    return kFishStateNames[static_cast<size_t>(s)];
}

inline std::optional<FishState> FishStateNamed(std::string_view name) {
    for (size_t i = 0; i < kFishStateNames.size(); ++i)
        if (kFishStateNames[i] == name) return static_cast<FishState>(i);
    return std::nullopt;
}
