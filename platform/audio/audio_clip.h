// A sound asset: PCM data with the name scenes know it by. Clips are shared through the
// engine's asset library (engine.assets.get<AudioClip>(name)); sources only point at them.
//
// Names of the synthesised clips: "clip:splashIn0".."clip:splashIn2",
// "clip:splashOut0".."clip:splashOut2", "clip:step0".."clip:step3" (0-1 grass,
// 2-3 gravel), "clip:music" (16 s loop), "clip:click", "clip:chase", "clip:bite",
// "clip:catch", "clip:coin".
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
