/*
 * Start makes the one choice of sound, and Update spends destroyTime as a countdown in game
 * seconds, then destroys the whole game object. The source sits on that same object, so
 * destroyTime has to outlast the clip.
 */
#include "game/effects/splash_sound_script.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

TL_REGISTER_COMPONENT(SplashSoundScript) {
    c.field("splashsin", &SplashSoundScript::splashsin);
    c.field("splashsout", &SplashSoundScript::splashsout);
    c.field("splashin", &SplashSoundScript::splashin);
    c.field("destroyTime", &SplashSoundScript::destroyTime);
}

void SplashSoundScript::Start() {
    const auto& clips = splashin ? splashsin : splashsout;
    auto* source = gameObject().GetComponent<tl::AudioSource>();
    // An empty list has no index to draw; the object still lives out its time in silence.
    if (clips.empty() || !source) return;
    const auto& clip = clips[engine().random.Range(0, static_cast<int>(clips.size()))];
    if (clip) source->PlayOneShot(clip);
}

void SplashSoundScript::Update() {
    destroyTime -= engine().time.deltaTime;
    if (destroyTime < 0) engine().Destroy(&gameObject());
}
