// The platform name the services answer differently for.
#pragma once

#include <string_view>

namespace ServicePlatform {
inline constexpr std::string_view kIPhone = "iPhone";
}  // namespace ServicePlatform
