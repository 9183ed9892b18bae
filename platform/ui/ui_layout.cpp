#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_screen.h"

namespace tl {
namespace {

constexpr int kFitSteps = 6;  // halvings of the search for a panel's scale

bool Draws(const GameObject& go) {
    for (const Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled()) return true;
    return false;
}

// Everything drawn in the element's active hierarchy, in window pixels.
void Bounds(const UiPlacement& p, const GameObject& go, UiRect& out, bool& any) {
    if (Draws(go) && !p.pixels().empty()) {
        const UiRect r = p.pixels();
        out = any ? UiRect{glm::min(out.min, r.min), glm::max(out.max, r.max)} : r;
        any = true;
    }
    for (const Transform* t : go.transform().children()) {
        const GameObject& child = t->gameObject();
        if (child.activeSelf()) Bounds(ChildPlacement(p, child), child, out, any);
    }
}

// How far the panel's drawing reaches past the window's edges at this canvas scale.
float Overflow(const Canvas& canvas, const GameObject& panel, Vec2 screen, float scale) {
    UiRect b;
    bool any = false;
    Bounds(ChildPlacement(CanvasPlacement(canvas, screen, scale), panel), panel, b, any);
    if (!any) return 0;
    return std::max({0.0f, -b.min.x, -b.min.y, b.max.x - screen.x, b.max.y - screen.y});
}

float ChosenScale(const Canvas& canvas) {
    const UiScreen* ui = canvas.engine().findService<UiScreen>();
    return ui ? ui->scale() : 1.0f;
}

float ReservedTop(const Canvas& canvas) {
    if (!canvas.safeArea) return 0.0f;
    const UiScreen* ui = canvas.engine().findService<UiScreen>();
    return ui ? ui->reservedTop() : 0.0f;
}

}  // namespace

UiPlacement CanvasPlacement(const Canvas& canvas, Vec2 screen) {
    return CanvasPlacement(canvas, screen, ChosenScale(canvas));
}

UiPlacement CanvasPlacement(const Canvas& canvas, Vec2 screen, float interfaceScale) {
    float sf = canvas.scaleFactor(screen) * interfaceScale;
    UiPlacement p;
    p.origin = Vec2(0.0f, screen.y);
    p.scale = Vec2(sf, -sf);
    // The reserved strip comes off the top only: what is anchored to the top edge
    // moves below it, what is anchored to the bottom stays.
    const Vec2 area(screen.x, std::max(screen.y - ReservedTop(canvas), 0.0f));
    p.local = {Vec2(0.0f), area / sf};
    return p;
}

namespace {

// The largest scale up to the chosen one at which the panel reaches no further out of
// the window than at the normal size.
float FitScale(const Canvas& canvas, const GameObject& panel, Vec2 screen, float chosen) {
    const float allowed = Overflow(canvas, panel, screen, 1.0f) + 0.5f;
    if (Overflow(canvas, panel, screen, chosen) <= allowed) return chosen;
    float lo = 1.0f, hi = chosen;
    for (int i = 0; i < kFitSteps; ++i) {
        const float mid = 0.5f * (lo + hi);
        (Overflow(canvas, panel, screen, mid) <= allowed ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace

UiPlacement FittedCanvasPlacement(const Canvas& canvas, Vec2 screen) {
    float scale = ChosenScale(canvas);
    // Shrinking never leaves the window; growing goes as far as every panel allows,
    // the same for all, so panels keep their places to one another.
    if (scale > 1.0f)
        for (const Transform* t : canvas.transform().children())
            if (t->gameObject().activeSelf())
                scale = std::min(scale, FitScale(canvas, t->gameObject(), screen, scale));
    return CanvasPlacement(canvas, screen, scale);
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
    Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchored + Vec2(t.localPosition());

    UiPlacement p;
    p.origin = parent.toPixels(pivotAt);
    p.scale = parent.scale * Vec2(t.localScale());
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
    UiPlacement p = FittedCanvasPlacement(*canvas, screen);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = ChildPlacement(p, **it);
    return p;
}

}  // namespace tl
