// Where one clip of an animation player is: its running time, speed and whether it
// plays. For a "once" clip the time stops at the length (normalized time 1) and the
// state switches itself off; for looping clips time keeps growing, so normalized time
// counts the passes (2.5 = halfway through the third).
#pragma once

#include <memory>
#include <string>

#include "platform/animation/animation_clip.h"

namespace tl {

class AnimationState {
public:
    /// A state playing `clip` (the player's shared copy of `origin`, its own entry).
    AnimationState(std::shared_ptr<const AnimationClip> clip, const AnimationClip* origin)
        : clip_(std::move(clip)), origin_(origin) {}

    float time = 0;  // seconds since the clip began
    float speed = 1;
    bool enabled = false;  // playing

    const std::string& name() const { return clip_->name; }
    float length() const { return clip_->length; }
    WrapMode wrapMode() const { return clip_->wrapMode; }
    const AnimationClip& clip() const { return *clip_; }
    /// The entry of the player's clip list this state was made for.
    const AnimationClip* origin() const { return origin_; }

    float normalizedTime() const { return length() > 0 ? time / length() : 1.0f; }
    void setNormalizedTime(float t) { time = t * length(); }
    /// Seconds into the clip after wrapping.
    float clipTime() const { return WrapTime(wrapMode(), time, length()); }

    /// Moves the time on by dt × speed; a "once" clip stops at its end.
    void advance(float dt);

private:
    std::shared_ptr<const AnimationClip> clip_;
    const AnimationClip* origin_;
};

}  // namespace tl
