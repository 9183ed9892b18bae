/*
 * Registers the engine's synthesised clips by name during static initialisation, and makes a
 * clip's samples on demand. A maker either synthesises at once or hands the clip its shape and
 * function, which the first data() call then runs.
 */
#include "platform/audio/audio_clip.h"

#include <functional>
#include <string>

#include "platform/content/sounds.h"
#include "platform/core/asset_ref.h"
#include "platform/core/engine.h"

namespace tl {

namespace {

NamedAssets<AudioClip> EngineClips() {
    NamedAssets<AudioClip> clips;
    clips.makers = {
        {"clip:click", SynthesisedClip(oneShotShape(kClickSeconds), click)},
        {"clip:coin", SynthesisedClip(oneShotShape(kCoinSeconds), coin)},
    };
    // The variant is captured by value because the maker runs long after this loop has ended.
    for (int v = 0; v < kFootstepVariants; ++v)
        clips.makers["clip:step" + std::to_string(v)] =
            SynthesisedClip(oneShotShape(footstepSeconds(v)), [v] { return footstep(v); });
    return clips;
}

// Clips are synthesised the first time a scene names them, then shared.
[[maybe_unused]] const bool kRegistered = [] {
    NamedAssets<AudioClip>::registerTable(EngineClips());
    return true;
}();

}  // namespace

AssetMaker<AudioClip> SynthesisedClip(ClipShape shape, std::function<ClipData()> make) {
    return [shape, make = std::move(make)](Engine& engine, const std::string& name) {
        if (engine.config().headless) return std::make_shared<AudioClip>(name, shape, make);
        return std::make_shared<AudioClip>(name, make());
    };
}

const ClipData& AudioClip::data() const {
    // Held during synthesis, so a second thread waits and make_ runs once. The returned reference
    // outlives the lock because data_ is not written again.
    std::lock_guard lock(mutex_);
    if (!made_) {
        data_ = make_();
        make_ = nullptr;
        made_ = true;
    }
    return data_;
}

bool AudioClip::made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

}  // namespace tl
