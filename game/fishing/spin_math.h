// The reel spindle's spin: after a press kicks it to ±4, it settles toward rest,
// is held within ±15 and damped, once per physics step of dt seconds. Negative
// spin pays line out, positive winds it in.
#pragma once

#include <algorithm>

// Pulls the spin toward 0: fast while it is large, gently near rest.
inline float SettleSpin(float s, float dt) {
    if (s > 0.3f) return s - 15 * dt;
    if (s < -0.3f) return s + 15 * dt;
    if (s > -0.1f && s < 0.1f) return s + s * dt * -5;
    return s - s * dt;
}

inline float ClampSpin(float s) {
    return std::clamp(s, -15.0f, 15.0f);
}

inline float DampSpin(float s, float dt) {
    return s + s * dt * -5;
}

// Line paid out (negative) or wound in (positive) by one step of spin.
inline float LineFromSpin(float lineLength, float spin) {
    return std::max(lineLength + spin * -0.025f, 1.0f);
}
