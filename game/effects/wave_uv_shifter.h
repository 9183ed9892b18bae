// Swings one edge of a small water strip's texture back and forth, so the shore
// line seems to lap. Rewrites the whole uv array every frame: keep the mesh small.
#pragma once

#include <cmath>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tl {
class Mesh;
}

class WaveUVShifter : public tl::Component {
public:
    tl::Mesh* meshy = nullptr;  // this object's own mesh copy, taken at start
    std::vector<tl::Vec2> uvs;
    std::vector<bool> shifting;

    void Start() override;
    void Update() override;
};

// The v every marked vertex gets at game time t.
inline float WaveV(double t) {
    return 0.4f * static_cast<float>(std::sin(2.0 * t));
}
