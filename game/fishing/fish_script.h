// A catchable fish. The angler calls Catch when the line is wound in with this fish
// on the hook.
#pragma once

#include "platform/core/component.h"

class FishScript : public tl::Component {
public:
    void Catch();
};
