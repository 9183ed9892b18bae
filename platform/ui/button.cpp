/*
 * Tracks which pointers hold a button and runs its configured calls. pointerDown records a holder,
 * and pointerUp removes it and may click; click runs onClick without touching the holders. The
 * button counts as pressed while at least one holder remains, which currentTint turns into a
 * colour.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/input/input_bindings.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_screen.h"

namespace tl {

void Button::OnEnable() {
    engine().service<UiScreen>();
    engine().service<UiEventSystem>();
    engine().service<InputBindings>();  // key caps name the player's keys
}

bool Button::canPress() const {
    return alive() && interactable && isActiveAndEnabled();
}

bool Button::isHeldBy(int pointerId) const {
    return std::find(holders_.begin(), holders_.end(), pointerId) != holders_.end();
}

bool Button::pointerDown(int pointerId) {
    // Refusing a second press from the same pointer keeps each id in holders_ at most once, so
    // pointerUp need erase only one entry.
    if (!canPress() || isHeldBy(pointerId)) return false;
    holders_.push_back(pointerId);
    invokeAll(onPointerDown);
    return true;
}

bool Button::pointerUp(int pointerId, bool inside) {
    auto it = std::find(holders_.begin(), holders_.end(), pointerId);
    if (it == holders_.end()) return false;
    // Erased before the calls run, so they already see this pointer as released.
    holders_.erase(it);
    invokeAll(onPointerUp);
    // canPress is asked after onPointerUp because those calls may have disabled the button, which
    // then gets no click.
    if (inside && canPress()) invokeAll(onClick);
    return true;
}

bool Button::click() {
    if (!canPress()) return false;
    invokeAll(onClick);
    return true;
}

Color Button::currentTint() const {
    // Disabled wins over pressed, since a held button can lose interactable without losing its
    // holders.
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::invokeAll(const std::vector<Call>& calls) {
    // A call may change the list (or deactivate us); run the calls as they were.
    std::vector<Call> copy = calls;
    for (const Call& c : copy) c.invoke(engine());
}

TL_REGISTER_AS(Button, "Button") {
    c.field("interactable", &Button::interactable);
    c.field("onClick", &Button::onClick);
    c.field("onPointerDown", &Button::onPointerDown);
    c.field("onPointerUp", &Button::onPointerUp);
    c.field("normalColor", &Button::normalColor);
    c.field("pressedColor", &Button::pressedColor);
    c.field("disabledColor", &Button::disabledColor);
    c.field("key", &Button::key);
    c.field("keyHold", &Button::keyHold);
    c.field("targetGraphic", &Button::targetGraphic);
}

}  // namespace tl
