#include "platform/ui/ui_event_system.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_tree.h"

namespace tl {
namespace {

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

void UiEventSystem::onSceneUnloaded(Scene&) {
    // Buttons of the old scene are gone; fingers still down press nothing new.
    for (auto& [id, p] : pointers_) p.button = nullptr;
}

}  // namespace tl
