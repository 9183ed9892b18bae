// The splash scene's timer: three seconds of title card, then the menu.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

class Settime : public tl::Component {
public:
    static constexpr float kSplashSeconds = 3.0f;

    void Start() override;
    tl::Routine timer();
};
