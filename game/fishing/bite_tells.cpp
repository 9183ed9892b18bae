#include "game/fishing/bite_tells.h"

#include "game/fishing/bite_show.h"
#include "game/fishing/fish_script.h"
#include "game/fishing/lure_script.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/haptics.h"

namespace {

void Tell(FishScript& fish, const char* clip, float volume, const BiteTells::Pulse& pulse) {
    tl::Engine& engine = fish.engine();
    tl::Audio& audio = engine.service<tl::Audio>();
    // A tell is news only now: with the sound off it is not kept for later.
    if (!audio.silenced())
        if (auto sound = engine.assets.get<tl::AudioClip>(clip)) audio.play(sound, volume, false);
    engine.service<tl::Haptics>().rumble(pulse.low, pulse.high, pulse.ms);
}

}  // namespace

void OnChaseStarted(FishScript& fish) {
    // With another fish on the hook a chase is given up in the same frame, the fish is
    // home again at once and goes for the lure again the next frame: no news, and
    // telling each one ticked every frame for every fish near a lure being wound in.
    if (fish.lureScript && fish.lureScript->bittenFish) return;
    Tell(fish, "clip:chase", 0.6f, BiteTells::kChase);
}

void OnBite(FishScript& fish) {
    Tell(fish, "clip:bite", 0.9f, BiteTells::kBite);
    if (fish.lureScript)
        if (auto* show = fish.lureScript->gameObject().GetComponent<BiteShow>()) show->play();
}

void OnCatch(FishScript& fish) {
    Tell(fish, "clip:catch", 0.8f, BiteTells::kCatch);
}
