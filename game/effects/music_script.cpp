/*
 * Moves a 0 to 1 fade level toward on or off each frame and writes it, scaled, to the audio source
 * on the same object.
 */
#include "game/effects/music_script.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

TL_REGISTER_COMPONENT(MusicScript) {
    c.field("playMusic", &MusicScript::playMusic);
    c.field("musicScale", &MusicScript::musicScale);
}

void MusicScript::Start() {
    musicScale = playMusic ? 1.0f : 0.0f;
}

void MusicScript::Update() {
    const float dt = engine().time.deltaTime;
    // A full fade in takes 5 seconds, a full fade out about 8.3.
    musicScale += playMusic ? 0.2f * dt : -0.12f * dt;
    musicScale = std::clamp(musicScale, 0.0f, 1.0f);
    if (auto* source = gameObject().GetComponent<tl::AudioSource>())
        source->volume = 0.2f * musicScale;
}
