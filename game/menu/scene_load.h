// Hands over to the splash scene two seconds after its scene starts. It leaves the
// time scale alone, so it waits forever in a scene left at scale 0.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

class SceneLoad : public tl::Component {
public:
    static constexpr float kDelaySeconds = 2.0f;

    void Start() override;
    tl::Routine StartScene();
};
