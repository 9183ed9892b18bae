#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_screen.h"

namespace tl {
namespace {

constexpr float kFitMargin = 0.96f;  // of the window a grown element may fill

// Shrinks an oversized fixed-size element about its pivot, within its allowed growth.
void FitToScreen(UiPlacement& p, const RectTransform& rt) {
    if (p.growth <= 1.0f || rt.anchorMin != rt.anchorMax || p.screen.x <= 0) return;
    const Vec2 size = p.pixels().size();
    if (size.x <= 0 || size.y <= 0) return;
    const Vec2 room = p.screen * kFitMargin;
    float k = std::min({1.0f, room.x / size.x, room.y / size.y});
    k = std::max(k, 1.0f / p.growth);
    if (k >= 1.0f) return;
    p.scale *= k;
    p.growth *= k;
}

}  // namespace

UiPlacement CanvasPlacement(const Canvas& canvas, Vec2 screen) {
    const UiScreen* ui = canvas.engine().findService<UiScreen>();
    const float chosen = ui ? ui->scale() : 1.0f;
    float sf = canvas.scaleFactor(screen) * chosen;
    UiPlacement p;
    p.origin = Vec2(0.0f, screen.y);
    p.scale = Vec2(sf, -sf);
    p.local = {Vec2(0.0f), screen / sf};
    p.screen = screen;
    p.growth = std::max(chosen, 1.0f);
    return p;
}

UiPlacement ChildPlacement(const UiPlacement& parent, const GameObject& child) {
    // Without a rect transform an object stretches over its parent.
    Vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), anchored(0.0f), sizeDelta(0.0f);
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (rt) {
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
    p.screen = parent.screen;
    p.growth = parent.growth;
    if (rt) FitToScreen(p, *rt);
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
