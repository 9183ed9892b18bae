// A sound asset: PCM data with the name scenes know it by ("clip:splashIn0").
// Clips are shared through the engine's asset library; sources only point at them.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/clip_data.h"

namespace tl {

struct AudioClip : std::enable_shared_from_this<AudioClip> {
    std::string name;
    ClipData data;

    AudioClip() = default;
    AudioClip(std::string n, ClipData d) : name(std::move(n)), data(std::move(d)) {}

    /// Seconds.
    float length() const { return data.length(); }
};

}  // namespace tl
