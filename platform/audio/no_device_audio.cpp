/*
 * Returns a null backend with the reason, which Audio::useDevice logs.
 */
#include "platform/audio/device_audio.h"

namespace tl {

DeviceAudio OpenDeviceAudio() {
    return {nullptr, "", "this build has no sound device"};
}

}  // namespace tl
