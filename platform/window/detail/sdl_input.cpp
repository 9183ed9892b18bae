/*
 * Sorts SDL events by device and keeps what is held between them: the left mouse button, the
 * fingers and both sticks. Keys and buttons go to the bindings at once and presses to the pointer
 * tracker, while a stick event only stores its position. finishPump() then turns the stored sticks
 * and the bound movement keys into axes, so it has to run after the last handle() of a pump.
 * releaseAll() drops the same state.
 */
#include "platform/window/detail/sdl_input.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_bindings.h"
#include "platform/window/detail/key_names.h"

namespace tl::detail {

namespace {
constexpr float kStickDeadZone = 0.2f;
constexpr int kMousePointer = 0;
constexpr float kLongestLookStep = 0.1f;  // seconds of stick look one pump may add

// SDL's range is -32768 to 32767, so the lowest reading falls just under -1 and needs the clamp.
// Nothing is rescaled past the dead zone: 6000 (0.18) gives 0, 8000 gives 0.24.
float StickValue(int16_t raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}
}  // namespace

// Keeps references into the engine, which must outlive this object. The look speed is read once,
// here.
SdlInput::SdlInput(Engine& engine)
    : engine_(engine),
      bindings_(engine.service<InputBindings>()),
      pointers_(engine.input),
      stickLook_(engine.settings.getFloat("input.stickLook", 40.0f)) {}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touch events
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button != SDL_BUTTON_LEFT) {
                bindings_.setPhysical(MouseButtonName(e.button.button), down);
                break;
            }
            // SDL gives mouse positions in window points. At two pixels per point a click at (100,
            // 50) lands on pixel (200, 100).
            const Vec2 p = Vec2(e.button.x, e.button.y) * pixelsPerPoint_;
            mouseLeft_ = down;
            // The cast drops the result of up(), because both branches of the conditional must be
            // void.
            down ? pointers_.down(kMousePointer, p) : (void)pointers_.up(kMousePointer, p);
            updateMouse0();
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 p = Vec2(e.motion.x, e.motion.y) * pixelsPerPoint_;
            const Vec2 d = Vec2(e.motion.xrel, e.motion.yrel) * pixelsPerPoint_;
            if (SDL_GetRelativeMouseMode() && !pointers_.isDown(kMousePointer)) {
                // A captured mouse looks around without a press.
                engine_.input.addAxisDelta("Mouse X", d.x * lookScale_);
                // Window y grows downwards, so the sign is turned to make an upward move positive.
                engine_.input.addAxisDelta("Mouse Y", -d.y * lookScale_);
            }
            pointers_.move(kMousePointer, p, d);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Vec2 p = Vec2(e.tfinger.x, e.tfinger.y) * drawable_;
            // The flag is true only for a press. A negative id drops the event before it reaches
            // the tracker.
            const int id = fingers_.id(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) pointers_.down(id, p);
            if (e.type == SDL_FINGERMOTION)
                pointers_.move(id, p, Vec2(e.tfinger.dx, e.tfinger.dy) * drawable_);
            if (e.type == SDL_FINGERUP) {
                pointers_.up(id, p);
                // The id is given back after up() has used it and before updateMouse0() asks
                // whether a finger is left.
                fingers_.release(e.tfinger.fingerId);
            }
            updateMouse0();
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            controllerAxis(e.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            bindings_.setPhysical("joystick button " + std::to_string(e.cbutton.button),
                                  e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

// Auto-repeat is dropped, so a held key stays a single press.
void SdlInput::key(const SDL_KeyboardEvent& k, bool down) {
    if (k.repeat) return;
    const std::string name = KeyName(k.keysym.sym);
    if (!name.empty()) bindings_.setPhysical(name, down);
}

// An event carries one axis and leaves the others as they were. The pad is not looked at: with two
// connected, the last one moved decides.
void SdlInput::controllerAxis(const SDL_ControllerAxisEvent& a) {
    const float v = StickValue(a.value);
    // SDL: down is +; the game's axes have forward and up +.
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = v;
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -v;
    if (a.axis == SDL_CONTROLLER_AXIS_RIGHTX) lookStick_.x = v;
    if (a.axis == SDL_CONTROLLER_AXIS_RIGHTY) lookStick_.y = -v;
}

void SdlInput::updateMouse0() {
    // A touch screen's first finger doubles as the left mouse button, as on phones.
    bindings_.setPhysical("mouse 0", mouseLeft_ || !fingers_.empty());
}

// Asks for bound action names, not device keys. Both held cancel out to 0.
float SdlInput::keyAxis(const char* minus, const char* plus) const {
    const Input& in = engine_.input;
    return (in.GetKey(plus) ? 1.0f : 0.0f) - (in.GetKey(minus) ? 1.0f : 0.0f);
}

// A stored counter of 0 marks the first call, which passes no time and so adds no stick look.
void SdlInput::finishPump() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = lastPump_ == 0 ? 0.0f
                                    : static_cast<float>(now - lastPump_) /
                                          static_cast<float>(SDL_GetPerformanceFrequency());
    lastPump_ = now;
    finishPump(dt);
}

// Keys and stick add up before the clamp: a right key with the stick at -0.4 gives 0.6, with the
// stick at 0.5 it gives 1.
void SdlInput::finishPump(float sinceLastPump) {
    const float h = std::clamp(keyAxis("MoveLeft", "MoveRight") + stick_.x, -1.0f, 1.0f);
    const float v = std::clamp(keyAxis("MoveBackward", "MoveForward") + stick_.y, -1.0f, 1.0f);
    // Only changes are written, so a scripted axis is not overwritten every frame.
    if (h != lastHorizontal_) engine_.input.setAxis("Horizontal", h);
    if (v != lastVertical_) engine_.input.setAxis("Vertical", v);
    lastHorizontal_ = h;
    lastVertical_ = v;
    // The cap keeps a stall from spinning the view: at 40 units a second, a two-second gap turns 4
    // units, not 80.
    const Vec2 look = lookStick_ * std::clamp(sinceLastPump, 0.0f, kLongestLookStep) * stickLook_;
    if (look.x != 0.0f) engine_.input.addAxisDelta("Mouse X", look.x);
    if (look.y != 0.0f) engine_.input.addAxisDelta("Mouse Y", look.y);
}

void SdlInput::releaseAll() {
    pointers_.releaseAll();
    fingers_.clear();
    mouseLeft_ = false;
    stick_ = lookStick_ = Vec2(0.0f);
    bindings_.releaseAll();
    engine_.input.releaseAll();
    // With these at zero, an axis that is not zero at the next pump counts as a change and is
    // written again.
    lastHorizontal_ = lastVertical_ = 0.0f;
}

}  // namespace tl::detail
