// Routes pointers and shortcut keys to buttons. Every pointer id (the mouse, each
// finger) is tracked on its own: a press goes to the top-most pressable button
// under it, the release goes back to that same button, and clicks it when the
// pointer is still over it. A press that lands on no interface element is left to
// the game (camera look).
//
// Keys and controllers steer a focus: the "Horizontal" and "Vertical" axes (movement
// keys, arrows, the pad, the left stick) move it to the nearest button that way
// (see ui_navigation.h), "Submit" presses and releases the focused button as a
// pointer would. Focus shows once the player steers; a pointer press hides it.
#pragma once

#include <map>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_event.h"

namespace tl {

class Button;
class Engine;

class UiEventSystem : public EngineSystem {
public:
    // The pointer id shortcut keys press their buttons with.
    static constexpr int kKeyPointer = -2;
    // The pointer id Submit presses the focused button with.
    static constexpr int kFocusPointer = -3;

    explicit UiEventSystem(Engine& engine) : engine_(engine) {}

    void onPointer(const PointerEvent& e);
    // Some element that catches pointers (an image, a button) is under this pixel.
    bool pointerOverUi(Vec2 pixel) const;
    // The button a press at this pixel would press, or null.
    Button* buttonAt(Vec2 pixel) const;
    // The button this pointer holds down, or null.
    Button* heldButton(int pointerId) const;
    // The pointer is down and its press landed on the interface.
    bool pointerStartedOnUi(int pointerId) const;

    // Shortcut keys and focus, once the frame's input has been seen.
    void endOfFrame() override {
        processKeys();
        processFocus();
    }
    void processKeys();
    void processFocus();

    // The focused button while focus shows, else null.
    Button* focused() const;
    // Shows focus on this button (null hides it).
    void setFocus(Button* button);
    // One step of focus: (1, 0) right, (0, 1) up. With no focus yet, the first button.
    // Focus shows from now on, on the first button of any panel that opens.
    void navigate(Vec2 direction);
    void onSceneUnloaded(Scene&) override;

private:
    struct Hit {
        bool overUi = false;
        Button* owner = nullptr;   // the button the top-most element belongs to
        Button* button = nullptr;  // the same, when it can be pressed
    };
    Hit hitTest(Vec2 pixel) const;
    Vec2 screen() const;

    struct PointerState {
        Ref<Button> button;
        bool onUi = false;
    };
    Vec2 steerDirection();
    void submit();

    Engine& engine_;
    std::map<int, PointerState> pointers_;
    Ref<Button> focus_;
    Ref<Button> submitted_;  // the button Submit holds down
    bool showFocus_ = false;
    Vec2 steer_{0.0f};       // the axes' direction last frame
    float repeatIn_ = 0.0f;  // seconds until a held direction steps again
    int retryFocus_ = 0;
};

}  // namespace tl
