// The sound device of the build's platform: SDL_mixer on the desktop, Web Audio in a
// page, none in a build without one (the Node build). Each backend's source defines
// OpenDeviceAudio; the build links exactly one of them.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace tl {

struct DeviceAudio {
    std::unique_ptr<AudioBackend> backend;  // null when no device could open
    std::string info;                       // for the log: "44100 Hz, 2 channels"
    std::string error;                      // why it could not
};

DeviceAudio OpenDeviceAudio();

}  // namespace tl
