/*
 * Turns the scene in RenderWorld into a RenderFrame, a sorted list of draws that a renderer can
 * carry out or count. The camera is set first, because culling, view depth and the lines' ribbons
 * all need it; then come light and fog, then meshes, texts and lines, and last the sorting. Meshes
 * and texts are culled by a bounding sphere, lines are not. The frame holds plain pointers to
 * meshes, materials and textures, so it must be used while those still exist.
 */
#include "platform/render/render_frame.h"

#include <algorithm>
#include <array>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/detail/font_atlas.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/text_mesh.h"

namespace tl {
namespace {

// Planes of the view volume (normals inward), from the view-projection matrix.
struct Frustum {
    std::array<Vec4, 6> planes;

    explicit Frustum(const Mat4& m) {
        // A point is in view when -w <= x <= w in clip space, and likewise for y and z, so each
        // plane is the fourth row plus or minus another. glm stores columns; transposing makes
        // t[i] a row.
        const Mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        // With unit normals the dot product is a true distance, comparable with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // A sphere beyond a corner of the volume can pass every plane and still be out of view; that
    // costs a needless draw but never drops a visible one.
    bool outside(const Vec3& center, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), center) + p.w < -radius) return true;
        return false;
    }
};

struct Builder {
    RenderFrame& frame;
    Frustum frustum;

    // Centre and radius of the mesh's bounds in the world; false when out of view.
    bool place(const Mesh& mesh, const Mat4& model, DrawItem& item) {
        const Bounds b = mesh.bounds();
        const Vec3 center = Vec3(model * Vec4(b.center(), 1.0f));
        // The columns' lengths are the scales per axis, and the largest keeps the sphere big
        // enough. Scales 1, 3, 2 on a box 2 units a side give a radius of 1.73 * 3, about 5.2.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                      glm::length(Vec3(model[2]))});
        const float radius = 0.5f * glm::length(b.size()) * scale;
        if (frustum.outside(center, radius)) {
            ++frame.culled;
            return false;
        }
        // The camera looks along -z in view space, so negating makes depth grow with distance.
        item.viewDepth = -(frame.view * Vec4(center, 1.0f)).z;
        return true;
    }

    static void applyMaterial(const Material* m, DrawItem& item) {
        item.material = m;
        // Without a material the item keeps its default look.
        if (!m) return;
        item.color = m->color;
        item.texture = m->mainTexture.get();
        item.uvScale = m->mainTextureScale;
        item.uvOffset = m->mainTextureOffset;
        item.unlit = m->unlit;
        item.doubleSided = m->doubleSided;
        item.queue = m->renderQueue;
    }

    void addMesh(const MeshRenderer& r) {
        const Mesh* mesh = r.renderMesh();
        if (!mesh || mesh->triangles.empty()) return;
        DrawItem item;
        item.mesh = mesh;
        item.model = r.transform().localToWorldMatrix();
        if (!place(*mesh, item.model, item)) return;
        const Material* m = r.renderMaterial();
        applyMaterial(m, item);
        (m && m->transparent() ? frame.transparent : frame.opaque).push_back(item);
    }

    void addText(const TextMesh& t) {
        const MeshRenderer* r = t.renderer();
        // A disabled renderer hides the text, but a text without any renderer is still drawn.
        if (r && !r->isActiveAndEnabled()) return;
        const Mesh& mesh = t.mesh();
        if (mesh.triangles.empty()) return;
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.mesh = &mesh;
        item.model = t.transform().localToWorldMatrix();
        if (!place(mesh, item.model, item)) return;
        applyMaterial(r ? r->renderMaterial() : nullptr, item);
        item.color *= t.color;
        // Set after applyMaterial on purpose: the atlas replaces the material's texture, and the
        // material's scale and offset must not shift the glyphs' uvs.
        item.texture = detail::FontAtlas::dejaVuSans().texture().get();
        item.uvScale = Vec2(1.0f);
        item.uvOffset = Vec2(0.0f);
        item.unlit = true;
        item.doubleSided = true;
        frame.transparent.push_back(item);  // glyph edges always blend
    }

    void addLine(const LineRenderer& line) {
        const std::vector<Vec3> points = line.worldPoints();
        if (points.size() < 2) return;
        DrawItem item;
        item.kind = DrawItem::Kind::Line;
        applyMaterial(line.sharedMaterial.get(), item);
        item.unlit = true;
        item.doubleSided = true;
        // All lines share the buffers in frame.lines, so each item remembers the range of indices
        // it added. The points are already in world space, hence no model matrix is set.
        item.firstIndex = static_cast<uint32_t>(frame.lines.indices.size());
        AppendLineRibbon(frame.lines, points, line.startWidth, line.endWidth, line.startColor,
                         line.endColor, frame.cameraPosition);
        item.indexCount = static_cast<uint32_t>(frame.lines.indices.size()) - item.firstIndex;
        if (item.indexCount == 0) return;
        Vec3 mid(0.0f);
        // The mean of the points serves as the line's depth for sorting.
        for (const Vec3& p : points) mid += p;
        mid /= static_cast<float>(points.size());
        item.viewDepth = -(frame.view * Vec4(mid, 1.0f)).z;
        // The material alone cannot decide this: a line fading from alpha 1 to 0 needs blending
        // even with an opaque material.
        const bool seeThrough = item.color.a < 0.999f || line.startColor.a < 0.999f ||
                                line.endColor.a < 0.999f ||
                                (item.material && item.material->transparent());
        (seeThrough ? frame.transparent : frame.opaque).push_back(item);
    }
};

void SetCamera(RenderFrame& f, const Camera& cam, const RenderSettings* settings) {
    f.hasCamera = true;
    f.cameraPosition = cam.transform().position();
    f.view = cam.viewMatrix();
    f.projection = cam.projectionMatrix(static_cast<float>(f.width) /
                                        static_cast<float>(std::max(f.height, 1)));
    f.viewProjection = f.projection * f.view;
    f.clearColor = cam.backgroundColor;
    // Without a skybox the sky stays unset and the clear colour is the background.
    if (cam.clearFlags == Camera::Clear::Skybox && settings && settings->skybox)
        f.sky = settings->skybox.get();
}

void SetAir(RenderFrame& f, const RenderWorld& world, const RenderSettings* settings) {
    if (const Light* light = world.mainLight()) {
        f.lightDirection = light->direction();
        f.lightColor = light->color * light->intensity;
    }
    // With no settings in the scene, the ambient light is a default RenderSettings' own.
    f.ambient = settings ? settings->ambientLight : RenderSettings().ambientLight;
    if (settings && settings->fog) {
        f.fogDensity = std::max(settings->fogDensity, 0.0f);
        f.fogColor = settings->fogColor;
    }
    if (settings) {
        f.waterLevel = settings->waterLevel;
        f.underwaterFade = std::max(settings->underwaterFade, 0.0f);
        f.underwaterColor = settings->underwaterColor;
    }
}

}  // namespace

RenderFrame BuildRenderFrame(Engine& engine, int width, int height) {
    RenderFrame f;
    // At least 1, so the aspect ratio never divides by zero.
    f.width = std::max(width, 1);
    f.height = std::max(height, 1);
    RenderWorld& world = engine.service<RenderWorld>();
    f.ui = &world.ui();
    const RenderSettings* settings = world.settings();
    const Camera* cam = world.mainCamera();
    // Without a camera the frame still carries the interface, but no draws.
    if (!cam) return f;
    SetCamera(f, *cam, settings);
    SetAir(f, world, settings);

    // The builder refers to f and takes its planes from viewProjection, so SetCamera must have
    // run.
    Builder b{f, Frustum(f.viewProjection)};
    for (const MeshRenderer* r : world.meshRenderers()) b.addMesh(*r);
    for (const TextMesh* t : world.textMeshes()) b.addText(*t);
    for (const LineRenderer* l : world.lineRenderers()) b.addLine(*l);

    // Drawing near things first lets the depth test reject what they hide.
    auto nearFirst = [](const DrawItem& a, const DrawItem& c) {
        return a.queue != c.queue ? a.queue < c.queue : a.viewDepth < c.viewDepth;
    };
    // Blending mixes with what is already there, so far things go first.
    auto farFirst = [](const DrawItem& a, const DrawItem& c) {
        return a.queue != c.queue ? a.queue < c.queue : a.viewDepth > c.viewDepth;
    };
    // Stable, so items equal in queue and depth keep the order they were added in and do not swap
    // from frame to frame.
    std::stable_sort(f.opaque.begin(), f.opaque.end(), nearFirst);
    std::stable_sort(f.transparent.begin(), f.transparent.end(), farFirst);
    return f;
}

void AppendLineRibbon(MeshData& out, const std::vector<Vec3>& points, float startWidth,
                      float endWidth, const Color& startColor, const Color& endColor,
                      const Vec3& eye) {
    const size_t n = points.size();
    if (n < 2) return;
    // Vertices already there without a colour become white, which keeps colours matched to
    // positions by index.
    if (out.colors.size() != out.positions.size())
        out.colors.resize(out.positions.size(), Color(1));
    const auto base = static_cast<uint32_t>(out.positions.size());
    Vec3 lastSide(1, 0, 0);
    for (size_t i = 0; i < n; ++i) {
        // Runs by point number, not length: with 5 points the second is at 0.25 however long its
        // segment is.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Taken between the two neighbours, so the ribbon bends evenly at a joint; an end point
        // uses its single segment.
        const Vec3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        const Vec3 toEye = eye - points[i];
        // At right angles to both the line and the view, which turns the ribbon's flat side to the
        // eye.
        Vec3 side = glm::cross(along, toEye);
        const float len = glm::length(side);
        side = len > 1e-9f ? side / len : lastSide;  // seen end-on: keep the last direction
        lastSide = side;
        const float half = 0.5f * Lerp(startWidth, endWidth, t);
        const Color c = glm::mix(startColor, endColor, t);
        const Vec3 n(toEye == Vec3(0.0f) ? Vec3(0, 1, 0) : glm::normalize(toEye));
        for (float edge : {-1.0f, 1.0f}) {
            out.positions.push_back(points[i] + side * (half * edge));
            out.normals.push_back(n);
            out.uvs.push_back({t, edge < 0.0f ? 0.0f : 1.0f});
            out.colors.push_back(c);
        }
    }
    // Each point left two vertices, so a segment joins four into two triangles: from base 0 they
    // are 0, 2, 1 and 1, 2, 3. Three points give 6 vertices and 4 triangles.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t a = base + 2 * i;
        out.addTriangle(a, a + 2, a + 1);
        out.addTriangle(a + 1, a + 2, a + 3);
    }
}

}  // namespace tl
