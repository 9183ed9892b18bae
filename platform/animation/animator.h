// A simpler animated object: an enabled flag and, optionally, one looping clip that
// plays while the component is enabled (a pulsing label, a bobbing float).
#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/core/component.h"

namespace tl {

class Animator : public Component {
public:
    AnimationClip clip{"", 0, WrapMode::Loop, {}};  // no tracks: nothing moves
    float speed = 1;

    /// Seconds into the clip's running time.
    float time() const { return time_; }

    void Update() override;

private:
    float time_ = 0;
};

}  // namespace tl
