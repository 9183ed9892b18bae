// Draws a polyline through world points (or points local to the object) as a ribbon
// that turns to face the camera, its width and colour running from start to end.
// The fishing line is one: 9 points set every physics step.
#pragma once

#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace tl {

class LineRenderer : public Component {
public:
    /// Points drawn; SetPosition beyond it is ignored, as is an index below 0.
    int positionCount = 0;
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.02f;
    float endWidth = 0.02f;
    Color startColor{1.0f};
    Color endColor{1.0f};
    /// Optional; its colour multiplies the line's and its alpha makes it see-through.
    AssetRef<Material> sharedMaterial;

    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points);
    void setPositionCount(int n) { positionCount = std::max(n, 0); }
    void setWidth(float w) { startWidth = endWidth = w; }
    void setColor(const Color& c) { startColor = endColor = c; }

    /// The points as drawn, in world space (positionCount of them, missing ones at the
    /// origin of the line's space).
    std::vector<Vec3> worldPoints() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tl
