// A bar showing a value between minValue and maxValue: the fill element's
// rectangle is stretched over that fraction of its parent, as a loading bar needs.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/named_enum.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace tl {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<Image> fillRect;

    // Clamped to the range (and rounded with wholeNumbers), then shown.
    void setValue(float v);
    float normalizedValue() const;
    // Moves the fill's anchors to the current value. Runs every late update.
    void apply();
    void LateUpdate() override { apply(); }
};

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::string_view, 4> names{"LeftToRight", "RightToLeft",
                                                           "BottomToTop", "TopToBottom"};
};
template <>
struct FieldTraits<SliderDirection> : NamedEnumTraits<SliderDirection> {};

}  // namespace tl
