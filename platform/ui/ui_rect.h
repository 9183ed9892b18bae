// An axis-aligned rectangle. In window pixels the origin is the top-left corner and
// y grows downwards; in canvas units the origin is bottom-left and y grows upwards.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace tl {

struct UiRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    static UiRect FromCorners(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
    Vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    // Half-open, so two touching rectangles never both hold a point.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
};

}  // namespace tl
