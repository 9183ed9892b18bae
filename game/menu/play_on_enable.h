// Replays the object's animation every time the object is shown, so a panel that is
// hidden and shown again (the rank banner's picture) makes its entrance each time.
#pragma once

#include "platform/core/component.h"

class PlayOnEnable : public tl::Component {
public:
    void OnEnable() override;
};
