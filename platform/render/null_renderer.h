// The renderer of headless runs: works out every frame as the GL renderer would and
// counts the draws, with no GPU. Make it with engine.service<NullRenderer>(); it
// renders at the end of every frame at the interface's reference size.
#pragma once

#include "platform/core/engine_system.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"

namespace tl {

class Engine;

class NullRenderer : public EngineSystem, public Renderer {
public:
    explicit NullRenderer(Engine& engine) : engine_(engine) {}

    void render(int width, int height) override;
    void endOfFrame() override { render(1280, 720); }

    /// The last frame as worked out, for tests that look at order and culling.
    const RenderFrame& lastFrame() const { return last_; }

private:
    Engine& engine_;
    RenderFrame last_;
};

/// The counts of a worked-out frame (shared by both renderers).
RenderStats CountFrame(const RenderFrame& frame, int64_t framesSoFar);

}  // namespace tl
