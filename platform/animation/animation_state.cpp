#include "platform/animation/animation_state.h"

namespace tl {

void AnimationState::advance(float dt) {
    if (!enabled) return;
    time += dt * speed;
    if (wrapMode() != WrapMode::Once) return;
    // A finished once clip holds its last pose at normalized time 1.
    if (time >= length()) {
        time = length();
        enabled = false;
    } else if (time < 0) {
        time = 0;
        enabled = false;
    }
}

}  // namespace tl
