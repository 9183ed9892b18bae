#include "platform/ui/ui_layout.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace tl {

UiPlacement CanvasPlacement(const Canvas& canvas, Vec2 screen) {
    float sf = canvas.scaleFactor(screen);
    UiPlacement p;
    p.origin = Vec2(0.0f, screen.y);
    p.scale = Vec2(sf, -sf);
    p.local = {Vec2(0.0f), screen / sf};
    return p;
}

UiPlacement ChildPlacement(const UiPlacement& parent, const GameObject& child) {
    // Without a rect transform an object stretches over its parent.
    Vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), anchored(0.0f), sizeDelta(0.0f);
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin, anchorMax = rt->anchorMax, pivot = rt->pivot;
        anchored = rt->anchoredPosition, sizeDelta = rt->sizeDelta;
    }
    const Transform& t = child.transform();
    Vec2 psize = parent.local.size();
    Vec2 aMin = parent.local.min + anchorMin * psize;
    Vec2 aMax = parent.local.min + anchorMax * psize;
    Vec2 size = glm::max(aMax - aMin + sizeDelta, Vec2(0.0f));
    Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchored + Vec2(t.localPosition);

    UiPlacement p;
    p.origin = parent.toPixels(pivotAt);
    p.scale = parent.scale * Vec2(t.localScale);
    p.local = {-pivot * size, (Vec2(1.0f) - pivot) * size};
    return p;
}

Canvas* RootCanvasOf(const GameObject& go) {
    Canvas* root = nullptr;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

std::optional<UiPlacement> PlacementOf(const GameObject& go, Vec2 screen) {
    Canvas* canvas = RootCanvasOf(go);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const Transform* t = &go.transform(); &t->gameObject() != &canvas->gameObject();
         t = t->parent())
        chain.push_back(&t->gameObject());
    UiPlacement p = CanvasPlacement(*canvas, screen);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = ChildPlacement(p, **it);
    return p;
}

}  // namespace tl
