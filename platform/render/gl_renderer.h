// The OpenGL 3.3 core renderer. Each frame, in order: the camera's clear colour, opaque
// meshes near to far, the sky gradient behind them, blended meshes, texts and lines far
// to near, and the interface overlay with its clip rectangles. Lighting is one
// directional light over ambient, with exponential fog.
//
// The window owns it and calls render() when presenting; the GL context must be
// current for every call, construction and release() included.
#pragma once

#include <memory>
#include <string>

#include "platform/core/texture_data.h"
#include "platform/render/renderer.h"

namespace tl {

class Engine;

class GlRenderer : public Renderer {
public:
    /// Null with `error` set (a shader's info log, say) when the context cannot run it.
    static std::unique_ptr<GlRenderer> Create(Engine& engine, std::string& error);
    ~GlRenderer() override;

    void render(int width, int height) override;
    /// The pixels of the frame last drawn (the back buffer before it is shown), top row
    /// first. False when nothing has been drawn yet.
    bool readPixels(TextureData& out) const;
    /// Frees every GL object now, while the context is still current; later calls do
    /// nothing.
    void release();

    size_t cachedMeshes() const;
    size_t cachedTextures() const;

private:
    explicit GlRenderer(Engine& engine);
    struct Impl;
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace tl
