// Positions a bubble's path is described by; it has no behaviour of its own.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class MoveBubble : public tl::Component {
public:
    tl::Vec2 vec2Position{0.0f};
    tl::Vec3 startPos{0.0f};
    tl::Vec3 EndPos{0.0f};
};
