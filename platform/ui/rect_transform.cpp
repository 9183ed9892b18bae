/*
 * Finds where an element sits and how large it is by working out a fresh placement against the
 * current window size on each call, and registers its fields by name.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_screen.h"

namespace tl {

UiRect RectTransform::pixelRect() const {
    auto p = PlacementOf(gameObject(), engine().service<UiScreen>().size);
    return p ? p->pixels() : UiRect{};
}

Vec2 RectTransform::rectSize() const {
    auto p = PlacementOf(gameObject(), engine().service<UiScreen>().size);
    // With no enabled canvas above there is no parent size to stretch over, so sizeDelta stands
    // in.
    return p ? p->local.size() : sizeDelta;
}

TL_REGISTER_AS(RectTransform, "RectTransform") {
    c.field("anchorMin", &RectTransform::anchorMin);
    c.field("anchorMax", &RectTransform::anchorMax);
    c.field("pivot", &RectTransform::pivot);
    c.field("anchoredPosition", &RectTransform::anchoredPosition);
    c.field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace tl
