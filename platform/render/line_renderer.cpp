/*
 * Stores a polyline's points, hands them out in world space, and is registered with RenderWorld
 * between enable and disable. positionCount, not the vector's size, decides how many points there
 * are. Both are public fields that can be set apart, so the accessors check one against the other.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/render_world.h"

namespace tl {

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index < 0 || index >= positionCount) return;
    // The count may have been raised alone, so storage catches up before the write.
    if (positions.size() < static_cast<size_t>(positionCount)) positions.resize(positionCount);
    positions[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount || static_cast<size_t>(index) >= positions.size())
        return Vec3(0.0f);
    return positions[index];
}

void LineRenderer::SetPositions(const std::vector<Vec3>& points) {
    positions = points;
    positionCount = static_cast<int>(points.size());
}

std::vector<Vec3> LineRenderer::worldPoints() const {
    std::vector<Vec3> out(static_cast<size_t>(std::max(positionCount, 0)), Vec3(0.0f));
    // With a count of 4 and 2 stored points the last two stay zero; stored points beyond the count
    // are left out.
    for (size_t i = 0; i < out.size() && i < positions.size(); ++i) out[i] = positions[i];
    if (!useWorldSpace) {
        const Mat4 m = transform().localToWorldMatrix();
        // w = 1 applies the translation, so zero-filled points land on the object's origin.
        for (Vec3& p : out) p = Vec3(m * Vec4(p, 1.0f));
    }
    return out;
}

void LineRenderer::OnEnable() {
    engine().service<RenderWorld>().add(this);
}

void LineRenderer::OnDisable() {
    if (auto* world = engine().findService<RenderWorld>()) world->remove(this);
}

TL_REGISTER_AS(LineRenderer, "LineRenderer") {
    c.field("positionCount", &LineRenderer::positionCount);
    c.field("positions", &LineRenderer::positions);
    c.field("useWorldSpace", &LineRenderer::useWorldSpace);
    c.field("startWidth", &LineRenderer::startWidth);
    c.field("endWidth", &LineRenderer::endWidth);
    c.field("startColor", &LineRenderer::startColor);
    c.field("endColor", &LineRenderer::endColor);
    c.field("material", &LineRenderer::sharedMaterial);
}

}  // namespace tl
