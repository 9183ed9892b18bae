#include "platform/ui/ui_event_system.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_navigation.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_tree.h"

namespace tl {
namespace {

constexpr float kSteerThreshold = 0.5f;  // of an axis, to count as a push
constexpr float kFirstRepeat = 0.45f;    // seconds a push is held before it repeats
constexpr float kRepeat = 0.15f;

bool CatchesPointer(const GameObject& go) {
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return true;
    Button* b = go.GetComponent<Button>();
    return b && b->enabled();
}

// The nearest enabled button on the object or above it, within its canvas.
Button* OwningButton(GameObject& go, const GameObject& canvasObject) {
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        if (Button* b = t->gameObject().GetComponent<Button>(); b && b->enabled()) return b;
        if (&t->gameObject() == &canvasObject) break;
    }
    return nullptr;
}

void CollectButtons(GameObject& go, std::vector<Button*>& out) {
    if (!go.activeInHierarchy()) return;
    for (Button* b : go.GetComponents<Button>())
        if (!b->key.empty()) out.push_back(b);
    for (Transform* t : go.transform().children()) CollectButtons(t->gameObject(), out);
}

}  // namespace

Vec2 UiEventSystem::screen() const {
    return engine_.service<UiScreen>().size;
}

UiEventSystem::Hit UiEventSystem::hitTest(Vec2 pixel) const {
    std::vector<UiNode> nodes = CollectUiNodes(engine_, screen());
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!CatchesPointer(*it->object) || !it->placement.pixels().contains(pixel)) continue;
        Button* b = OwningButton(*it->object, it->canvas->gameObject());
        // A button that cannot be pressed still hides what is behind it.
        return {true, b, b && b->canPress() ? b : nullptr};
    }
    return {};
}

void UiEventSystem::onPointer(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            showFocus_ = false;  // the player went back to pointing
            Hit hit = hitTest(e.pixel);
            PointerState& p = pointers_[e.id];
            p.onUi = hit.overUi;
            p.button = nullptr;
            if (hit.button && hit.button->pointerDown(e.id)) p.button = hit.button;
            break;
        }
        case PointerEvent::Kind::Move:
            break;  // a held button stays held wherever the pointer goes
        case PointerEvent::Kind::Up: {
            auto it = pointers_.find(e.id);
            if (it == pointers_.end()) break;
            Ref<Button> held = it->second.button;
            pointers_.erase(it);
            if (Button* b = held.get()) {
                // Released over the button itself or one of its parts (a label, an icon).
                b->pointerUp(e.id, hitTest(e.pixel).owner == b);
            }
            break;
        }
    }
}

bool UiEventSystem::pointerOverUi(Vec2 pixel) const {
    return hitTest(pixel).overUi;
}
Button* UiEventSystem::buttonAt(Vec2 pixel) const {
    return hitTest(pixel).button;
}

Button* UiEventSystem::heldButton(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.button.get();
}

bool UiEventSystem::pointerStartedOnUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.onUi;
}

void UiEventSystem::processKeys() {
    // Only a key going down or up presses or lets go of a button: most frames
    // have none, and finding the buttons means walking every object.
    if (!engine_.input.anyKeyEdge()) return;
    std::vector<Button*> buttons;
    for (Scene* s : engine_.loadedScenes())
        for (GameObject* root : s->roots()) CollectButtons(*root, buttons);
    std::vector<Ref<Button>> refs(buttons.begin(), buttons.end());
    const Input& in = engine_.input;
    for (Ref<Button>& ref : refs) {
        Button* b = ref.get();
        if (!b) continue;  // an earlier call removed it
        if (b->keyHold) {
            if (in.GetKeyDown(b->key)) b->pointerDown(kKeyPointer);
            if (in.GetKeyUp(b->key) && (b = ref.get())) b->pointerUp(kKeyPointer, true);
        } else if (in.GetKeyDown(b->key) && b->pointerDown(kKeyPointer)) {
            if ((b = ref.get())) b->pointerUp(kKeyPointer, true);
        }
    }
}

Button* UiEventSystem::focused() const {
    return showFocus_ ? focus_.get() : nullptr;
}

void UiEventSystem::setFocus(Button* button) {
    focus_ = button;
    showFocus_ = button != nullptr;
}

void UiEventSystem::navigate(Vec2 direction) {
    const std::vector<FocusTarget> targets = FocusTargets(engine_, screen());
    showFocus_ = true;
    if (targets.empty()) return;
    const FocusTarget* here = nullptr;
    for (const FocusTarget& t : targets)
        if (t.button == focus_.get()) here = &t;
    if (!here) {
        setFocus(targets.front().button);
        return;
    }
    // Window pixels grow downwards.
    if (const FocusTarget* next = NextFocus(targets, here->pixels, {direction.x, -direction.y}))
        setFocus(next->button);
}

// A fresh push of the axes, or one held long enough to repeat; zero otherwise.
Vec2 UiEventSystem::steerDirection() {
    const Input& in = engine_.input;
    const float h = in.GetAxis("Horizontal"), v = in.GetAxis("Vertical");
    Vec2 dir(0.0f);
    if (std::max(std::abs(h), std::abs(v)) >= kSteerThreshold)
        dir = std::abs(h) >= std::abs(v) ? Vec2(h > 0 ? 1 : -1, 0) : Vec2(0, v > 0 ? 1 : -1);
    const bool fresh = dir != steer_;
    steer_ = dir;
    if (dir == Vec2(0.0f)) return dir;
    if (fresh) {
        repeatIn_ = kFirstRepeat;
        return dir;
    }
    repeatIn_ -= engine_.time.unscaledDeltaTime;
    if (repeatIn_ > 0) return Vec2(0.0f);
    repeatIn_ = kRepeat;
    return dir;
}

void UiEventSystem::submit() {
    const Input& in = engine_.input;
    if (in.GetKeyUp("Submit")) {
        Ref<Button> held = submitted_;
        submitted_ = nullptr;
        if (Button* b = held.get()) b->pointerUp(kFocusPointer, true);
    }
    if (!in.GetKeyDown("Submit")) return;
    Button* b = focused();
    if (!b || !b->canPress()) {
        navigate(Vec2(0.0f, 1.0f));  // the first press shows where focus is
        return;
    }
    if (b->pointerDown(kFocusPointer)) submitted_ = b;
}

void UiEventSystem::processFocus() {
    // Focus on a button that went away (a panel closed) moves to the first one left.
    if (showFocus_) {
        Button* f = focus_.get();
        // Looked for every few frames only while nothing can take it (play, no panel).
        if ((!f && ++retryFocus_ % 8 == 0) || (f && !CanTakeFocus(engine_, screen(), *f))) {
            retryFocus_ = 0;
            focus_ = nullptr;
            navigate(Vec2(0.0f, 1.0f));
        }
    }
    if (Vec2 dir = steerDirection(); dir != Vec2(0.0f)) {
        if (showFocus_ && focus_)
            navigate(dir);
        else
            navigate(Vec2(0.0f, 1.0f));
    }
    submit();
}

void UiEventSystem::onSceneUnloaded(Scene&) {
    // Buttons of the old scene are gone; fingers still down press nothing new.
    for (auto& [id, p] : pointers_) p.button = nullptr;
    retryFocus_ = -1;  // the new scene's first button takes the focus at once
}

}  // namespace tl
