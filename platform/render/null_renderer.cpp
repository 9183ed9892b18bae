/*
 * Builds each frame with BuildRenderFrame and counts its contents without drawing. The frame is
 * kept so that it can be inspected afterwards.
 */
#include "platform/render/null_renderer.h"

#include "platform/render/mesh.h"
#include "platform/render/ui_draw_list.h"

namespace tl {

RenderStats CountFrame(const RenderFrame& frame, int64_t framesSoFar) {
    RenderStats s;
    s.frames = framesSoFar + 1;
    s.opaqueDraws = static_cast<int>(frame.opaque.size());
    s.transparentDraws = static_cast<int>(frame.transparent.size());
    s.culled = frame.culled;
    s.skyDrawn = frame.sky != nullptr;
    s.uiCommands = frame.ui ? static_cast<int>(frame.ui->commands().size()) : 0;
    for (const auto* list : {&frame.opaque, &frame.transparent}) {
        for (const DrawItem& item : *list) {
            if (item.kind == DrawItem::Kind::Line) ++s.lineDraws;
            if (item.kind == DrawItem::Kind::Text) ++s.textDraws;
            // Meshes and texts count their whole mesh; a line has none and counts its index range,
            // so 12 indices make 4 triangles.
            s.triangles += item.mesh ? static_cast<int64_t>(item.mesh->triangleCount())
                                     : static_cast<int64_t>(item.indexCount / 3);
        }
    }
    return s;
}

void NullRenderer::render(int width, int height) {
    last_ = BuildRenderFrame(engine_, width, height);
    // The old frame count is read before the new stats replace it.
    stats_ = CountFrame(last_, stats_.frames);
}

}  // namespace tl
