/*
 * Passes presses, moves and releases to the sink as paired events, and turns drags that began off
 * the interface into look input, with held_ keeping each pressed pointer's last position.
 */
#include "platform/ui/pointer_tracker.h"

#include "platform/core/input.h"

namespace tl {

void PointerTracker::down(int id, Vec2 pixel) {
    // A repeated press first releases the old one at its last position.
    if (auto it = held_.find(id); it != held_.end()) up(id, it->second.pixel);
    if (sink_.onPointer) sink_.onPointer({id, PointerEvent::Kind::Down, pixel});
    // Asked after the Down event, which lets the sink decide where the press landed.
    const bool onUi = sink_.startedOnUi && sink_.startedOnUi(id);
    held_[id] = {pixel, !onUi};
}

void PointerTracker::move(int id, Vec2 pixel, Vec2 delta) {
    if (auto it = held_.find(id); it != held_.end()) {
        it->second.pixel = pixel;
        if (it->second.looks) {
            // Window pixels grow downwards; looking up is +.
            input_.addAxisDelta("Mouse X", delta.x * lookScale_);
            input_.addAxisDelta("Mouse Y", -delta.y * lookScale_);
        }
    }
    if (sink_.onPointer) sink_.onPointer({id, PointerEvent::Kind::Move, pixel});
}

void PointerTracker::move(int id, Vec2 pixel) {
    auto it = held_.find(id);
    move(id, pixel, it == held_.end() ? Vec2(0.0f) : pixel - it->second.pixel);
}

bool PointerTracker::up(int id, Vec2 pixel) {
    // A pointer that is not held sends no Up; erasing the entry also lets releaseAll finish.
    if (!held_.erase(id)) return false;
    if (sink_.onPointer) sink_.onPointer({id, PointerEvent::Kind::Up, pixel});
    return true;
}

bool PointerTracker::up(int id) {
    auto it = held_.find(id);
    return it != held_.end() && up(id, it->second.pixel);
}

void PointerTracker::releaseAll() {
    while (!held_.empty()) up(held_.begin()->first);
}

}  // namespace tl
