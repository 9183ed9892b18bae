// What every renderer does: draw the engine's active scene and the interface overlay
// at a size in pixels, and count what it drew. Backends: GlRenderer (a window's GL
// context) and NullRenderer (headless runs and tests).
#pragma once

#include <cstdint>

namespace tl {

struct RenderStats {
    int64_t frames = 0;
    // Of the last frame:
    int opaqueDraws = 0;
    int transparentDraws = 0;  ///< meshes, texts and lines in the blended pass
    int lineDraws = 0;
    int textDraws = 0;
    int culled = 0;
    int uiCommands = 0;
    bool skyDrawn = false;
    int64_t triangles = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws one frame at width x height pixels.
    virtual void render(int width, int height) = 0;
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace tl
