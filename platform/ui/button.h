// A pressable element. Each pointer (the mouse, each finger, the driver) presses
// it on its own, so hold buttons can be held by one finger while another presses
// elsewhere. Release inside the button clicks it. A bound key presses it too:
// a tap (down, up and click at once) or, with keyHold, down while the key is held.
#pragma once

#include <string>
#include <vector>

#include "platform/core/call.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace tl {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Call> onClick;
    std::vector<Call> onPointerDown;
    std::vector<Call> onPointerUp;
    // Tints of the target graphic's colour.
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string key;  // input key name, "space"; empty for none
    bool keyHold = false;
    // Null: the first graphic on the button's own object.
    Ref<Graphic> targetGraphic;

    // False (and no call) when the button is inactive, disabled or not
    // interactable, or when this pointer already holds it.
    bool pointerDown(int pointerId);
    // False when this pointer does not hold the button. Sends onPointerUp, then
    // onClick when released inside and still pressable.
    bool pointerUp(int pointerId, bool inside);
    // onClick alone, under the same conditions as pointerDown.
    bool click();
    bool isPressed() const { return !holders_.empty(); }
    bool isHeldBy(int pointerId) const;
    bool canPress() const;
    // The tint for the current state: disabled, pressed or normal.
    Color currentTint() const;
    Graphic* graphic() const;

    // Makes sure the engine routes pointers and keys to buttons.
    void OnEnable() override;
    // A hidden button lets go of its pointers without calls.
    void OnDisable() override { holders_.clear(); }

private:
    void invokeAll(const std::vector<Call>& calls);
    std::vector<int> holders_;
};

}  // namespace tl
