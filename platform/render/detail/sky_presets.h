// The three skies of the game's modes, by name: "day", "evening", "snow".
#pragma once

#include <memory>
#include <string>

#include "platform/render/sky_material.h"

namespace tl::detail {

/// A fresh sky material, or null for an unknown name.
std::shared_ptr<SkyMaterial> SkyPreset(const std::string& name);

}  // namespace tl::detail
