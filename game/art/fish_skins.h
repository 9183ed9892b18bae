// The fish's skins: a base colour shaded from belly to back under one of four patterns,
// and the six kinds of fish the game has.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/texture_data.h"

namespace tl {

enum class FishPattern { Plain, Stripes, Spots, GoldRing };
/// Skin for fish(): u (columns) from nose to tail, v (rows) from belly (row 0) to back.
/// The base colour is shaded lighter towards the belly and darker towards the back.
TextureData fishSkin(glm::vec3 baseColor, FishPattern pattern, uint32_t seed = 1, int width = 128,
                     int height = 64);

/// The game's fish looks. Gold is the bonus fish.
enum class FishKind { Blue, Red, Yellow, Green, Orange, Gold };
constexpr int kFishKindCount = 6;
struct FishSkinPreset {
    const char* name;
    glm::vec3 color;
    FishPattern pattern;
};
FishSkinPreset fishSkinPreset(FishKind kind);
TextureData fishSkin(FishKind kind, uint32_t seed = 1);

}  // namespace tl
