// Generated textures: tileable ground and material surfaces, UI pieces, icons, mode
// pictures and the title card. Pure functions of their arguments.
// Row 0 of every TextureData is the top of the picture (uv.y = 0). Icons have transparent
// surroundings (straight alpha); surfaces are opaque.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/texture_data.h"

namespace tl {

// --- Tileable surfaces (opposite edges join without a seam) --------------------------

TextureData grassTexture(int size = 256, uint32_t seed = 1);
TextureData sandTexture(int size = 256, uint32_t seed = 1);
TextureData snowTexture(int size = 256, uint32_t seed = 1);
TextureData iceTexture(int size = 256, uint32_t seed = 1);
/// Boards running along u, four across v.
TextureData woodTexture(int size = 256, uint32_t seed = 1);
TextureData waterTexture(int size = 256, uint32_t seed = 1);
/// Fissures running along v (up a trunk whose uv has v going up).
TextureData barkTexture(int size = 256, uint32_t seed = 1);
TextureData rockTexture(int size = 256, uint32_t seed = 1);

// --- UI ------------------------------------------------------------------------------

struct PanelStyle {
    glm::vec4 fill{0.10f, 0.14f, 0.20f, 0.88f};
    glm::vec4 border{0.92f, 0.94f, 0.98f, 1.0f};
    float radius = 16.0f;      ///< corner radius in pixels
    float borderWidth = 3.0f;  ///< in pixels
};
/// A rounded rectangle with a border, filling the whole texture (suits nine-slicing with
/// margins of `radius`).
TextureData uiPanel(int width = 128, int height = 128, const PanelStyle& style = {});
/// A raised rounded button with a light top and a darker lip; `pressed` sinks it.
TextureData uiButton(int width = 192, int height = 64,
                     glm::vec4 color = {0.20f, 0.55f, 0.90f, 1.0f}, bool pressed = false);
TextureData coinIcon(int size = 64);
TextureData lockIcon(int size = 64);
/// Badge for rank n (1 to 15; clamped). Five shapes in three metals, with n - 5k pips.
TextureData rankBadge(int n, int size = 128);
constexpr int kRankCount = 15;

/// A small scene per game mode.
enum class ModePicture { Lake, Stream, Boat, Snow, Forest, Clock };
constexpr int kModePictureCount = 6;
TextureData modePicture(ModePicture mode, int size = 128);

/// The title card's picture: a lake at sunset with a leaping fish. No lettering: the UI
/// draws the title over it.
TextureData titleCard(int width = 512, int height = 256);

}  // namespace tl
