// Follows the pointers a backend holds down (the window's mouse and fingers, the
// driver's taps and touches) and hands each press, move and release to a sink, the
// interface's event system. A press that lands on no interface element looks around
// instead: its drag moves the "Mouse X" and "Mouse Y" axes, so one finger can hold a
// button while another turns the view. Pixels are the interface's, origin top-left.
#pragma once

#include <map>

#include "platform/core/math.h"
#include "platform/ui/pointer_sink.h"

namespace tl {

class Input;

class PointerTracker {
public:
    explicit PointerTracker(Input& input) : input_(input) {}

    void setSink(PointerSink sink) { sink_ = std::move(sink); }
    /// Axis units per pixel of a look drag.
    void setLookScale(float unitsPerPixel) { lookScale_ = unitsPerPixel; }

    /// A press of a pointer already down first releases it where it is (a lost release).
    void down(int id, Vec2 pixel);
    /// The pointer's move by `delta` pixels to `pixel`; a pointer not down is passed on
    /// (the mouse hovering) but looks nowhere.
    void move(int id, Vec2 pixel, Vec2 delta);
    void move(int id, Vec2 pixel);  // the delta from where it was
    /// False when that pointer was not down.
    bool up(int id, Vec2 pixel);
    bool up(int id);  // where it is
    void releaseAll();

    bool isDown(int id) const { return held_.count(id) > 0; }

private:
    struct Held {
        Vec2 pixel{0.0f};
        bool looks = false;
    };
    Input& input_;
    PointerSink sink_;
    float lookScale_ = 0.1f;
    std::map<int, Held> held_;
};

}  // namespace tl
