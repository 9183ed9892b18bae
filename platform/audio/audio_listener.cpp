/*
 * Registers the component with an empty body: it has no fields to expose.
 */
#include "platform/audio/audio_listener.h"

#include "platform/core/registry.h"

namespace tl {
TL_REGISTER_AS(AudioListener, "AudioListener") {}
}  // namespace tl
