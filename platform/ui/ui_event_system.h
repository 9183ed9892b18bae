// Routes pointers and shortcut keys to buttons. Every pointer id (the mouse, each
// finger) is tracked on its own: a press goes to the top-most pressable button
// under it, the release goes back to that same button, and clicks it when the
// pointer is still over it. A press that lands on no interface element is left to
// the game (camera look).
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

    // Shortcut keys, once the frame's input has been seen.
    void endOfFrame() override { processKeys(); }
    void processKeys();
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
    Engine& engine_;
    std::map<int, PointerState> pointers_;
};

}  // namespace tl
