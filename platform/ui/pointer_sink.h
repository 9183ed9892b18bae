// Where a backend sends pointer presses, moves and releases (the interface's event
// system): a pair of callbacks, so the window and the driver need to know nothing of
// the interface. The mouse is pointer 0; each finger on a touch screen gets its own
// id from 1 up, held until it lifts. Positions are drawable pixels, origin at the
// top-left.
#pragma once

#include <functional>

#include "platform/ui/pointer_event.h"

namespace tl {

struct PointerSink {
    std::function<void(const PointerEvent&)> onPointer;
    /// True when the pointer is down and its press landed on an interface element; such a
    /// drag does not turn the camera ("Mouse X"/"Mouse Y").
    std::function<bool(int pointerId)> startedOnUi;
};

}  // namespace tl
