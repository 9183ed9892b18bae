// One frame's drawing, worked out without a GPU: the camera's matrices, the light,
// ambient and fog, the sky, the opaque list (near to far) and the blended list (far
// to near), camera-facing ribbons for the lines, and the interface overlay. The GL
// renderer executes it; the null renderer only counts it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

namespace tl {

class Engine;
class Material;
class Mesh;
class SkyMaterial;
class Texture;
class UiDrawList;

struct DrawItem {
    enum class Kind { Mesh, Text, Line };
    Kind kind = Kind::Mesh;
    const Mesh* mesh = nullptr;          ///< Mesh and Text
    const Material* material = nullptr;  ///< null: plain white
    const Texture* texture = nullptr;    ///< the material's main texture, or the font atlas
    Color color{1.0f};                   ///< material colour times any tint
    Vec2 uvScale{1.0f};
    Vec2 uvOffset{0.0f};
    Mat4 model{1.0f};
    bool unlit = false;
    bool doubleSided = false;
    float viewDepth = 0.0f;   ///< distance of the bounds' centre along the view
    int queue = 0;            ///< the material's renderQueue
    uint32_t firstIndex = 0;  ///< Line: range of RenderFrame::lines' indices
    uint32_t indexCount = 0;
};

struct RenderFrame {
    int width = 0, height = 0;
    bool hasCamera = false;
    Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    const SkyMaterial* sky = nullptr;  ///< null: clear to clearColor

    Vec3 lightDirection{0.0f, -1.0f, 0.0f};  ///< the way the light travels
    Color lightColor{0.0f};                  ///< times intensity; black with no light
    Color ambient{1.0f};
    float fogDensity = 0.0f;  ///< 0: no fog
    Color fogColor{1.0f};
    float waterLevel = 0.0f;
    float underwaterFade = 0.0f;  ///< 0: no tint under the water level
    Color underwaterColor{1.0f};

    std::vector<DrawItem> opaque;       ///< near to far
    std::vector<DrawItem> transparent;  ///< far to near
    MeshData lines;                     ///< every line's ribbon, in world space
    const UiDrawList* ui = nullptr;
    int culled = 0;  ///< renderers outside the view
};

/// Builds the frame of the engine's active camera at this size in pixels.
RenderFrame BuildRenderFrame(Engine& engine, int width, int height);

/// A ribbon through `points` that turns its face to the eye, as two triangles per
/// segment; width and colour run linearly from the first point to the last.
void AppendLineRibbon(MeshData& out, const std::vector<Vec3>& points, float startWidth,
                      float endWidth, const Color& startColor, const Color& endColor,
                      const Vec3& eye);

}  // namespace tl
