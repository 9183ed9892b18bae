// What images and texts share: a colour that tints them and whether they catch
// pointer presses (a press on a catching graphic goes to the button it belongs to
// and never reaches the camera).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl {

class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};

// Registers the shared fields on a concrete graphic class.
template <class T>
void ReflectGraphicFields(ClassBuilder<T>& c) {
    c.template field<Color>("color", &T::color);
    c.template field<bool>("raycastTarget", &T::raycastTarget);
}

}  // namespace tl
