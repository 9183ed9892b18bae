// A material asset: colour (its alpha is the opacity), main texture, blending and
// lighting. Materials are shared between renderers; MeshRenderer::material() makes a
// renderer its own copy, while changing a shared material (swapping its main
// texture, say) changes every renderer that still uses it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace tl {

enum class BlendMode { Opaque, Transparent };

class Material {
public:
    std::string name;
    Color color{1.0f};
    std::shared_ptr<Texture> mainTexture;  ///< null: plain colour
    Vec2 mainTextureScale{1.0f};
    Vec2 mainTextureOffset{0.0f};
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;
    bool doubleSided = false;
    /// Within its pass a lower queue is drawn first, before the order by depth. Depth
    /// is the bounds' centre's, which cannot tell a water surface from what floats on
    /// it: the surface goes in an earlier queue.
    int renderQueue = 0;

    /// Drawn in the blended pass: transparent mode, or a colour made see-through at run
    /// time (a fade on an opaque material would otherwise do nothing).
    bool transparent() const { return blend == BlendMode::Transparent || color.a < 0.999f; }
};

}  // namespace tl
