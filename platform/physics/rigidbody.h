// A body marker without simulation: nothing here moves an object. What it does:
// a trigger reports only pairs where one side's object has a Rigidbody or a
// CharacterController, so scenery resting in a trigger stays silent.
#pragma once

#include "platform/core/component.h"

namespace tl {

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool freezeRotation = false;  ///< the look control sets it; nothing here turns objects
};

}  // namespace tl
