/*
 * Turns a value into a fraction of its range and writes that fraction into the fill element's
 * anchors, leaving the stretching to the layout. setValue applies at once; the late update applies
 * again and so picks up fields written directly.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/rect_transform.h"

namespace tl {

void Slider::setValue(float v) {
    // std::clamp needs its bounds in order, and minValue may be the larger.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value = v;
    apply();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Holds for a reversed range too: from 10 to 0, value 4 gives -6 / -10 = 0.6.
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::apply() {
    Image* fill = fillRect.get();
    if (!fill) return;
    RectTransform* rt = fill->gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    float n = normalizedValue();
    // Only the anchors along the bar's axis are written; the other axis keeps its own.
    switch (direction) {
        case SliderDirection::LeftToRight:
            rt->anchorMin.x = 0, rt->anchorMax.x = n;
            break;
        case SliderDirection::RightToLeft:
            rt->anchorMin.x = 1 - n, rt->anchorMax.x = 1;
            break;
        case SliderDirection::BottomToTop:
            rt->anchorMin.y = 0, rt->anchorMax.y = n;
            break;
        case SliderDirection::TopToBottom:
            rt->anchorMin.y = 1 - n, rt->anchorMax.y = 1;
            break;
    }
}

TL_REGISTER_AS(Slider, "Slider") {
    c.field("minValue", &Slider::minValue);
    c.field("maxValue", &Slider::maxValue);
    c.field("value", &Slider::value);
    c.field("wholeNumbers", &Slider::wholeNumbers);
    c.field("direction", &Slider::direction);
    c.field("fillRect", &Slider::fillRect);
}

}  // namespace tl
