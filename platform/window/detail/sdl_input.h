// Turns SDL's keyboard, mouse, touch and game-controller events into the engine's
// named input and the pointer events of the interface. Holds no SDL resources, so
// tests can feed it hand-made events.
#pragma once

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/input/finger_ids.h"
#include "platform/ui/pointer_sink.h"
#include "platform/ui/pointer_tracker.h"

namespace tl {
class Engine;
class InputBindings;
}  // namespace tl

namespace tl::detail {

class SdlInput {
public:
    /// Device keys reach the game through the engine's InputBindings. Setting
    /// "input.stickLook": look axis units per second of the right stick held over.
    explicit SdlInput(Engine& engine);

    void setPointerSink(PointerSink sink) { pointers_.setSink(std::move(sink)); }
    /// Drawable pixels per window point (high-DPI screens have more than one), and the
    /// drawable size that a finger's 0..1 position spans.
    void setScale(Vec2 pixelsPerPoint, Vec2 drawableSize) {
        pixelsPerPoint_ = pixelsPerPoint;
        drawable_ = drawableSize;
    }
    /// Axis units per pixel of pointer movement for "Mouse X" and "Mouse Y".
    void setLookScale(float unitsPerPixel) {
        lookScale_ = unitsPerPixel;
        pointers_.setLookScale(unitsPerPixel);
    }

    void handle(const SDL_Event& e);
    /// After the events of a pump: the movement axes from keys and the left stick, and
    /// the right stick's look ("Mouse X"/"Mouse Y") for the time since the last pump.
    void finishPump();
    void finishPump(float secondsSinceLastPump);
    /// Focus lost: every key up, every pointer released where it is.
    void releaseAll();

private:
    void key(const SDL_KeyboardEvent& k, bool down);
    void controllerAxis(const SDL_ControllerAxisEvent& a);
    void updateMouse0();
    float keyAxis(const char* minus, const char* plus) const;

    Engine& engine_;
    InputBindings& bindings_;
    PointerTracker pointers_;
    Vec2 pixelsPerPoint_{1.0f};
    Vec2 drawable_{1280.0f, 720.0f};
    float lookScale_ = 0.1f;
    FingerIds fingers_;
    bool mouseLeft_ = false;
    Vec2 stick_{0.0f};
    Vec2 lookStick_{0.0f};
    float stickLook_ = 40.0f;
    uint64_t lastPump_ = 0;
    float lastHorizontal_ = 0.0f, lastVertical_ = 0.0f;
};

}  // namespace tl::detail
