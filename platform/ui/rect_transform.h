// Placement of an interface element inside its parent's rectangle, in canvas units
// (1280x720 reference pixels, origin bottom-left, y up). The object's Transform
// localScale scales the element about its pivot, so a scale of 0 hides it; the
// Transform localPosition x,y is added to anchoredPosition, so animations that
// move an element keep working.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace tl {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Stretches to fill the parent.
    void stretchToParent() {
        anchorMin = Vec2(0.0f);
        anchorMax = Vec2(1.0f);
        sizeDelta = Vec2(0.0f);
        anchoredPosition = Vec2(0.0f);
    }

    // Where the element is on the window now, in pixels (origin top-left). Empty when
    // the element is under no canvas.
    UiRect pixelRect() const;
    // The element's own size in canvas units, before any scale.
    Vec2 rectSize() const;
};

}  // namespace tl
