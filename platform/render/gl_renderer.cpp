/*
 * Draws frames through OpenGL from the RenderFrame that BuildRenderFrame makes of the engine's
 * state. Create builds the programs and fixed vertex arrays once; render then clears and draws
 * opaque items, sky, transparent items and interface in that order. GL state carries over from
 * pass to pass, so each sets what it depends on. Impl owns the GL objects and both caches, and its
 * frame counter stamps cache entries for the periodic sweep. After release, render returns at once
 * and readPixels reports failure.
 */
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/engine.h"
#include "platform/render/detail/gl_api.h"
#include "platform/render/detail/gl_check.h"
#include "platform/render/detail/gl_program.h"
#include "platform/render/detail/gl_shaders.h"
#include "platform/render/detail/gpu_cache.h"
#include "platform/render/detail/sun_box.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_frame.h"
#include "platform/render/sky_material.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"

namespace tl {

namespace {
// With both values, a copy goes 121 to 180 frames after its last use: last drawn in frame 100, it
// survives the sweep at 180 (age 80) and goes at 240 (age 140).
constexpr int64_t kEvictEvery = 60;     // frames between sweeps of the GPU caches
constexpr int64_t kUnusedFrames = 120;  // a copy unused this long is freed
// The sky's grid: its colour is exact at the vertices and linear between them, so the
// rows (along which the gradient changes) are closer than the columns.
constexpr int kSkyColumns = 16;
constexpr int kSkyRows = 48;

// Where the grid's rows close in: the horizon's height on the screen (in [-1, 1]) down
// the middle column, and how many rows go below it.
struct SkyRows {
    float horizonY = 0.0f;
    int below = kSkyRows / 2;
};

// The view direction through the screen point p is forward + p.x right + p.y up (both
// scaled by the projection), level where its height is 0.
SkyRows SkyRowsFor(const Vec3& forward, const Vec3& up) {
    SkyRows r;
    // Solves forward.y + y * up.y = 0. With forward.y = -0.2 and up.y = 0.5 this gives 0.4:
    // looking down lifts the horizon above the middle. When up.y is almost 0 the view is straight
    // up or down, and the horizon is put at the bottom or top edge.
    const float y = std::abs(up.y) > 1e-6f ? -forward.y / up.y : (forward.y > 0 ? -1.0f : 1.0f);
    r.horizonY = std::clamp(y, -1.0f, 1.0f);
    // A horizon inside the screen keeps at least a row on either side of it.
    const int share = static_cast<int>(std::lround((r.horizonY + 1.0f) * 0.5f * kSkyRows));
    // A horizon at 0.4 gives 0.7 * 48 = 33.6, so 34 rows go below it and 14 above. At 0.999 the
    // share rounds to 48 and is held to 47. A horizon on or past an edge gives all the rows to one
    // side.
    r.below = r.horizonY <= -1.0f  ? 0
              : r.horizonY >= 1.0f ? kSkyRows
                                   : std::clamp(share, 1, kSkyRows - 1);
    return r;
}

// A sky's two programs, for one way of working out its gradient.
struct SkyPrograms {
    detail::GlProgram grid, sun;

    bool build(const std::string& defines, std::string& error) {
        // The same gradient source goes into the grid's vertex shader and the sun's fragment
        // shader, so both passes work out the sky's colour alike.
        const std::string gradient = defines + detail::kSkyGradient;
        // The grid size reaches the shader as defines made from the constants that also set
        // drawSky's vertex count, so the two cannot drift apart.
        const std::string size = "#define TL_SKY_COLUMNS " + std::to_string(kSkyColumns) +
                                 "\n#define TL_SKY_ROWS " + std::to_string(kSkyRows) + "\n";
        return grid.build("sky", (size + gradient + detail::kSkyGridVertex).c_str(),
                          detail::kSkyGridFragment, error) &&
               sun.build("sun", detail::kSkyVertex, (gradient + detail::kSkyFragment).c_str(),
                         error);
    }
    void reset() {
        grid.reset();
        sun.reset();
    }
};
}  // namespace

struct GlRenderer::Impl {
    detail::GlProgram scene, ui;
    SkyPrograms sky, skySquareRoot;
    detail::GpuMeshCache meshes;
    detail::GpuTextureCache textures;
    std::unique_ptr<detail::GpuBuffers> lines;
    // Has no attributes or buffers. Core profile GL refuses to draw without a bound vertex array,
    // so the sky draws bind this one.
    GLuint emptyVao = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    int64_t frame = 0;
    bool released = false;

    bool init(std::string& error);
    void destroy();
    void drawSky(const RenderFrame& f);
    void beginScene(const RenderFrame& f);
    void drawItem(const DrawItem& item);
    void drawUi(const RenderFrame& f);
    GLuint textureOf(const Texture* t);
};

bool GlRenderer::Impl::init(std::string& error) {
    if (!scene.build("scene", detail::kSceneVertex, detail::kSceneFragment, error) ||
        !sky.build("", error) || !skySquareRoot.build(detail::kSkySquareRoot, error) ||
        !ui.build("ui", detail::kUiVertex, detail::kUiFragment, error))
        return false;
    // GpuBuffers calls GL in its constructor, while Impl is constructed before Create has checked
    // the context. That is why lines is a pointer filled in here and not a plain member.
    lines = std::make_unique<detail::GpuBuffers>();
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Sampler uniforms keep their value in the program, so pointing both at texture unit 0 once is
    // enough.
    scene.use();
    scene.set("uTexture", 0);
    ui.use();
    ui.set("uTexture", 0);
    TL_GL_CHECK_POINT("renderer set-up");
    return true;
}

void GlRenderer::Impl::destroy() {
    if (released) return;
    // Emptying these here, while the context is current, leaves their own destructors nothing to
    // delete later.
    meshes.clear();
    textures.clear();
    lines.reset();
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (uiVao) glDeleteVertexArrays(1, &uiVao);
    if (uiVbo) glDeleteBuffers(1, &uiVbo);
    if (uiIbo) glDeleteBuffers(1, &uiIbo);
    scene.reset();
    sky.reset();
    skySquareRoot.reset();
    ui.reset();
    released = true;
}

GLuint GlRenderer::Impl::textureOf(const Texture* t) {
    if (!t) return textures.white();
    // The braces fill Sampling in its field order: smooth, repeat, mipmaps.
    return textures.get(
        *t, {t->filter == Texture::Filter::Bilinear, t->wrap == Texture::Wrap::Repeat, t->mipmaps},
        frame);
}

void GlRenderer::Impl::drawSky(const RenderFrame& f) {
    const SkyMaterial& s = *f.sky;
    // Rows of the view's rotation are the eye's right, up and backward directions.
    const Vec3 right(f.view[0][0], f.view[1][0], f.view[2][0]);
    const Vec3 up(f.view[0][1], f.view[1][1], f.view[2][1]);
    const Vec3 forward = -Vec3(f.view[0][2], f.view[1][2], f.view[2][2]);
    auto setView = [&](detail::GlProgram& program) {
        program.use();
        program.set("uForward", forward);
        // Dividing by the projection's diagonal makes screen coordinates of 1 land on the screen's
        // edge. For a vertical field of view of 60 degrees projection[1][1] is about 1.732, so the
        // top edge looks along forward + 0.577 up, which is tan 30.
        program.set("uRight", right / f.projection[0][0]);
        program.set("uUp", up / f.projection[1][1]);
        program.set("uTop", Vec3(s.top));
        program.set("uHorizon", Vec3(s.horizon));
        program.set("uBottom", Vec3(s.bottom));
        // The floor keeps the division finite: an exponent of 0 or below gives 100.
        program.set("uInverseExponent", 1.0f / std::max(s.exponent, 0.01f));
    };
    // The usual gradient (exponent 2) is a square root, cheaper than pow().
    SkyPrograms& programs = s.exponent == 2.0f ? skySquareRoot : sky;
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is 1.0, the far plane's own depth, so equality has to pass for the sky to show
    // there.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // Without blending the sun pass replaces the grid's colour inside its box, which is why it is
    // given the gradient's uniforms too.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    setView(programs.grid);
    // SkyRowsFor expects up already scaled by the projection, the same vector that goes to uUp.
    const SkyRows rows = SkyRowsFor(forward, up / f.projection[1][1]);
    programs.grid.set("uHorizonY", rows.horizonY);
    programs.grid.set("uRowsBelow", rows.below);
    programs.grid.set("uRowPower", std::clamp(s.exponent, 1.0f, 4.0f));
    // Two triangles for each cell, 16 * 48 * 6 = 4608 vertices. No attributes are bound, so the
    // vertex shader has to place them itself.
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);

    // Outside its soft edge the sun adds nothing, so the pass is scissored to the disc.
    const std::optional<detail::SunDisc> disc = detail::SunDiscOf(s);
    const std::optional<detail::PixelBox> box =
        disc ? detail::SunBox(*disc, f.view, f.projection, f.width, f.height) : std::nullopt;
    if (box) {
        setView(programs.sun);
        programs.sun.set("uSunDirection", disc->direction);
        programs.sun.set("uSunColor", Vec3(s.sunColor));
        programs.sun.set("uSunCos", disc->cos);
        programs.sun.set("uSunSoftCos", disc->softCos);
        glEnable(GL_SCISSOR_TEST);
        // SunBox already counts rows from the bottom, so nothing is flipped here as it is in
        // drawUi.
        glScissor(box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisable(GL_SCISSOR_TEST);
    }
    TL_GL_CHECK_POINT("sky pass");
}

// Sets what the items of a pass share. Depth writes and blending are left to render, because they
// differ between the opaque and transparent passes.
void GlRenderer::Impl::beginScene(const RenderFrame& f) {
    scene.use();
    scene.set("uViewProjection", f.viewProjection);
    scene.set("uToLight", -f.lightDirection);
    scene.set("uLightColor", Vec3(f.lightColor));
    scene.set("uAmbient", Vec3(f.ambient));
    scene.set("uEye", f.cameraPosition);
    scene.set("uFogDensity", f.fogDensity);
    scene.set("uFogColor", Vec3(f.fogColor));
    scene.set("uWaterLevel", f.waterLevel);
    scene.set("uUnderwaterFade", f.underwaterFade);
    scene.set("uUnderwaterColor", Vec3(f.underwaterColor));
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view mirrors x (so +x is on the right), which turns front faces clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

void GlRenderer::Impl::drawItem(const DrawItem& item) {
    scene.set("uModel", item.model);
    // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2 turns
    // the tangent (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0), whose dot
    // product is still 0.
    scene.set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
    scene.set("uColor", item.color);
    scene.set("uUvTransform", Vec4(item.uvScale, item.uvOffset));
    scene.set("uLit", item.unlit ? 0 : 1);
    scene.set("uVertexAlpha", item.kind == DrawItem::Kind::Line ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textureOf(item.texture));
    item.doubleSided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
    if (item.kind == DrawItem::Kind::Line) {
        lines->bind();
        // The frame's lines share one buffer and each item draws its own range. The offset is in
        // bytes: firstIndex 12 becomes 48. The ranges hold only as long as fill drops no triangle
        // from the line data.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(item.firstIndex * sizeof(uint32_t)));
        return;
    }
    detail::GpuBuffers& b = meshes.get(*item.mesh, frame);
    // Binding has to follow the lookup, since an upload inside get leaves no vertex array bound.
    b.bind();
    glDrawElements(GL_TRIANGLES, b.indexCount(), GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::Impl::drawUi(const RenderFrame& f) {
    const UiDrawList& list = *f.ui;
    if (list.empty()) return;
    ui.use();
    ui.set("uScreen", Vec2(static_cast<float>(f.width), static_cast<float>(f.height)));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // The whole list is uploaded once, and each command below draws a range of its indices. The
    // index data goes to uiIbo through the binding held by uiVao.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCommand& cmd : list.commands()) {
        if (cmd.clipped) {
            // GL's scissor box counts rows from the bottom.
            const int x0 = static_cast<int>(std::floor(cmd.clip.x));
            // Edges are rounded outwards so that partly covered pixels stay: 10.4 to 20.2 becomes
            // 10 to 21.
            const int x1 = static_cast<int>(std::ceil(cmd.clip.z));
            const int y1 = static_cast<int>(std::ceil(cmd.clip.w));
            const int y0 = static_cast<int>(std::floor(cmd.clip.y));
            // A negative size would make glScissor fail and leave the previous command's box in
            // force.
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            // At height 720, a clip from y 100 to 150 starts at row 570 and is 50 high.
            glScissor(x0, f.height - y1, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const detail::Sampling sampling{cmd.texture.smooth, false, false};
        const GLuint tex = cmd.texture.source ? textures.get(*cmd.texture.source, sampling, frame)
                           : cmd.texture.data ? textures.get(*cmd.texture.data,
                                                             cmd.texture.revision, sampling, frame)
                                              : textures.white();
        glBindTexture(GL_TEXTURE_2D, tex);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(cmd.firstIndex * sizeof(uint32_t)));
    }
    // The last command may have left the scissor on, which would cut off whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    TL_GL_CHECK_POINT("interface pass");
}

std::unique_ptr<GlRenderer> GlRenderer::Create(Engine& engine, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(engine));
    // Must pass before init, which starts issuing GL calls.
    if (!detail::GlContextUsable(error)) return nullptr;
    if (!r->impl_->init(error)) {
        engine.log().error("renderer: " + error);
        return nullptr;
    }
    return r;
}

GlRenderer::GlRenderer(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
GlRenderer::~GlRenderer() = default;

void GlRenderer::release() {
    impl_->destroy();
}

size_t GlRenderer::cachedMeshes() const {
    return impl_->meshes.size();
}
size_t GlRenderer::cachedTextures() const {
    return impl_->textures.size();
}

void GlRenderer::render(int width, int height) {
    Impl& g = *impl_;
    if (g.released) return;
    ++g.frame;
    const RenderFrame f = BuildRenderFrame(engine_, width, height);
    lastWidth_ = f.width;
    lastHeight_ = f.height;

    glViewport(0, 0, f.width, f.height);
    // glClear obeys both the scissor box and the depth mask, so leftovers of either would keep it
    // from clearing fully.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Straight alpha for colour; destination alpha stays opaque for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (f.hasCamera) {
        g.beginScene(f);
        // Filled before the item loops, because line items draw straight from this buffer.
        if (!f.lines.empty()) g.lines->fill(f.lines, GL_STREAM_DRAW);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        for (const DrawItem& item : f.opaque) g.drawItem(item);
        TL_GL_CHECK_POINT("opaque pass");
        // The sky goes behind what is drawn: only pixels still at the far plane get it,
        // which saves shading the whole screen twice in software GL.
        if (f.sky) g.drawSky(f);
        // Needed a second time: drawSky makes its own programs current and drawItem sets uniforms
        // on the scene program.
        g.beginScene(f);
        // Transparent items are still hidden by nearer opaque ones, but write no depth and so do
        // not hide each other; they blend in list order.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        for (const DrawItem& item : f.transparent) g.drawItem(item);
        TL_GL_CHECK_POINT("blended pass");
    }
    g.drawUi(f);
    // Unbinding keeps later buffer bindings from altering uiVao.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);

    if (g.frame % kEvictEvery == 0) {
        [[maybe_unused]] const size_t gone = g.meshes.evictUnused(g.frame, kUnusedFrames) +
                                             g.textures.evictUnused(g.frame, kUnusedFrames);
#ifdef __GLIBC__
        // The software driver keeps copies in the process heap: the pages of a
        // scene left behind go back to the system, not to the next scene's peak.
        if (gone > 0) malloc_trim(0);
#endif
    }
    stats_ = CountFrame(f, stats_.frames);
}

bool GlRenderer::readPixels(TextureData& out) const {
    // Also fails before the first render, when there is no size to read back.
    if (impl_->released || lastWidth_ <= 0 || lastHeight_ <= 0) return false;
    TextureData img(lastWidth_, lastHeight_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // The back buffer's contents are undefined after a swap, so this belongs between render and
    // the swap.
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    TL_GL_CHECK_POINT("reading pixels");
    // GL's rows start at the bottom; TextureData's at the top.
    out = TextureData(lastWidth_, lastHeight_);
    const size_t row = static_cast<size_t>(lastWidth_) * 4;
    // With 3 rows, output row 0 takes GL row 2 and output row 2 takes GL row 0.
    for (int y = 0; y < lastHeight_; ++y)
        std::copy_n(img.rgba.data() + row * static_cast<size_t>(lastHeight_ - 1 - y), row,
                    out.rgba.data() + row * static_cast<size_t>(y));
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace tl
