// Fish skins that tell the kinds apart without colour: "fish-<colour>-<mark>" (colour
// blue, red, yellow, green, orange or gold; mark stripes, spots or ring). Each mark
// comes with its own outline: stripes with a white rim, spots with a black one, the
// ring (a gold band between dark edges) with a gold one. The rim runs along the belly,
// the back and the fins, round the nose and where the body meets the tail, so the kinds
// differ in a greyscale picture as much as in a colour one.
#pragma once

#include <string>

#include "platform/core/texture_data.h"

namespace tl {

/// The marks, in the order of the skins' names.
inline constexpr const char* kFishMarkNames[] = {"stripes", "spots", "ring"};

/// False when `key` (a texture name without "tex:") is not a marked fish skin.
bool FishMarkedSkin(const std::string& key, TextureData& out);

}  // namespace tl
