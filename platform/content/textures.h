// Generated textures any game could use: tileable ground and material surfaces, UI
// pieces and icons. Pure functions of their arguments. A game paints pictures of its own
// with the same canvas (platform/content/detail/canvas.h).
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

// --- Effects -------------------------------------------------------------------------

/// A soft white streak, see-through: strongest along the middle of u and fading to
/// nothing at both u edges, and along v from its head (v = 0) to its tail (v = 1).
TextureData streakTexture(int width = 32, int height = 64);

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

}  // namespace tl
