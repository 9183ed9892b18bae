// A one-shot splash: plays one random "in" or "out" sound at start and removes
// itself when `destroyTime` runs out. The spawner sets `splashin` first.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"

class SplashSoundScript : public tl::Component {
public:
    std::vector<tl::AssetRef<tl::AudioClip>> splashsin;
    std::vector<tl::AssetRef<tl::AudioClip>> splashsout;
    bool splashin = false;
    float destroyTime = 3;

    void Start() override;
    void Update() override;
};
