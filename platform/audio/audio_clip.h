// A sound asset: PCM data with the name scenes know it by. Clips are shared through the
// engine's asset library (engine.assets.get<AudioClip>(name)); sources only point at them.
//
// Names of the engine's synthesised clips: "clip:step0".."clip:step3" (0-1 grass,
// 2-3 gravel), "clip:click", "clip:coin". A game names clips of its own with a
// NamedAssets table of SynthesisedClip makers.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/clip_data.h"
#include "platform/core/named_assets.h"

namespace tl {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    std::string name;

    AudioClip() = default;
    AudioClip(std::string n, ClipData d)
        : name(std::move(n)), shape_(d.shape()), data_(std::move(d)) {
        made_ = true;
    }
    /// Made when first heard: the samples are synthesised by the first data(). A
    /// headless run plays to no one and never pays for the 16-second music loop.
    AudioClip(std::string n, ClipShape shape, std::function<ClipData()> make)
        : name(std::move(n)), shape_(shape), make_(std::move(make)) {}
    AudioClip(const AudioClip& other) : AudioClip(other.name, other.data()) {}
    AudioClip& operator=(const AudioClip&) = delete;

    /// The samples; safe to call from any thread.
    const ClipData& data() const;
    bool made() const;
    size_t frameCount() const { return shape_.frames; }
    /// Seconds.
    float length() const { return shape_.length(); }

private:
    ClipShape shape_;
    mutable std::mutex mutex_;
    mutable bool made_ = false;
    mutable std::function<ClipData()> make_;
    mutable ClipData data_;
};

/// The maker of a synthesised clip whose data has `shape`. A headless engine plays to
/// no one: its clip is made only if its samples are read, and its length (which
/// sources and voices go by) is known beforehand. A window's is made at once.
AssetMaker<AudioClip> SynthesisedClip(ClipShape shape, std::function<ClipData()> make);

}  // namespace tl
