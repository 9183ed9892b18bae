/*
 * Advances one clip by scaled game time and poses the object; time_ itself stays unwrapped, and
 * stands still without tracks.
 */
#include "platform/animation/animator.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace tl {

void Animator::Update() {
    if (clip.tracks.empty()) return;
    time_ += engine().time.deltaTime * speed;
    clip.sample(WrapTime(clip.wrapMode, time_, clip.length), transform());
}

TL_REGISTER_AS(Animator, "Animator") {
    c.field("clip", &Animator::clip);
    c.field("speed", &Animator::speed);
}

}  // namespace tl
