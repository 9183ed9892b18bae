// The air of a place: when a mode's scenery wakes, it gives the scene its ambient
// light and its fog, so a frozen lake looks cold and a forest dim.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class SceneryLook : public tl::Component {
public:
    tl::Color ambientLight{0.42f, 0.45f, 0.50f, 1.0f};
    tl::Color fogColor{0.72f, 0.80f, 0.88f, 1.0f};
    float fogDensity = 0.01f;

    void OnEnable() override;
};
