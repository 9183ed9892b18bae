// A pointer as the interface sees it: the mouse is one pointer and each finger of
// a touch screen another, each with its own id. Positions are window pixels with
// the origin at the top-left corner.
#pragma once

#include "platform/core/math.h"

namespace tl {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    int id = 0;
    Kind kind = Kind::Down;
    Vec2 pixel{0.0f};
};

}  // namespace tl
