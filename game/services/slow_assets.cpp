#include "game/services/slow_assets.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

void PrefetchSlowAssets(tl::Engine& engine) {
    // The level's music loop is most of what loading the level once cost.
    engine.assets.prefetch<tl::AudioClip>("clip:music");
}
