// Background music that fades toward on or off; the volume never passes 0.2.
#pragma once

#include "platform/core/component.h"

class MusicScript : public tl::Component {
public:
    bool playMusic = true;
    float musicScale = 1;

    void Start() override;
    void Update() override;
};
