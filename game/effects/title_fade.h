// A title that starts fading once the pointer is locked to the window: fully
// opaque for 4 seconds of the fade, then gone over 4 more.
#pragma once

#include "platform/core/component.h"

class TitleFade : public tl::Component {
public:
    float alphaness = 2;
    bool fadenow = false;

    void Update() override;
};
