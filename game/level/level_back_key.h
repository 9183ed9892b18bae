// The back key (Escape, a phone's back button) in a level: pauses a level that is
// running and resumes a paused one, as the pause and resume buttons do. While the
// level waits behind a panel or an offer, or is frozen, it does nothing, so the key
// cannot start a clock that a panel holds.
#pragma once

#include "platform/core/component.h"

class LevelBackKey : public tl::Component {
public:
    void Update() override;
};
