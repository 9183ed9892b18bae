// The lure's record of the one fish on its hook. The fish sets and clears it; the
// angler lands the fish it names.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class FishScript;

class LureScript : public tl::Component {
public:
    tl::Ref<FishScript> bittenFish;
};
