// Marks where the player hears from. Sound is not positional, so it only has to
// exist for scenes that put one on their camera.
#pragma once

#include "platform/core/component.h"

namespace tl {

class AudioListener : public Component {};

}  // namespace tl
