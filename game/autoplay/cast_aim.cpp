#include "game/autoplay/cast_aim.h"

#include <cmath>

#include "game/fishing/lure_flight.h"
#include "platform/core/math.h"

namespace CastAim {

namespace {
// After entering the water the drag takes the horizontal speed down by 8 per
// second: a second later less than a thousandth of it is left.
constexpr float kDriftSeconds = 1.0f;
constexpr float kMaxFlightSeconds = 10.0f;
constexpr float kScanStep = 1.0f;  // degrees between the samples that bracket a solution
constexpr int kBisections = 14;
}  // namespace

float RestDistance(float elevationDeg, float startHeight, float dt) {
    const float e = elevationDeg * tl::kDeg2Rad;
    tl::Vec3 v(0, std::sin(e) * kCastSpeed, std::cos(e) * kCastSpeed);
    tl::Vec3 p(0, startHeight, 0);
    float wet = -1;  // seconds in the water, negative while still in the air
    for (float t = 0; t < kMaxFlightSeconds; t += dt) {
        v = LureForcesAfterStep(v, p.y, dt);
        p += v * dt;
        if (wet < 0 && p.y <= 0) wet = 0;
        if (wet >= 0) {
            wet += dt;
            if (wet >= kDriftSeconds) break;
        }
    }
    return p.z;
}

std::optional<float> ElevationFor(float distance, float startHeight, float dt) {
    float lo = kLowestElevation;
    float dLo = RestDistance(lo, startHeight, dt);
    if (dLo > distance) return std::nullopt;  // even the flattest cast goes too far
    for (float hi = lo + kScanStep; hi <= kHighestElevation; hi += kScanStep) {
        float dHi = RestDistance(hi, startHeight, dt);
        if (dHi >= distance) {
            for (int i = 0; i < kBisections; ++i) {
                float mid = 0.5f * (lo + hi);
                if (RestDistance(mid, startHeight, dt) < distance)
                    lo = mid;
                else
                    hi = mid;
            }
            return 0.5f * (lo + hi);
        }
        if (dHi < dLo) return std::nullopt;  // past the furthest cast
        lo = hi;
        dLo = dHi;
    }
    return std::nullopt;
}

float MaxReach(float startHeight, float dt) {
    float best = 0;
    for (float e = kLowestElevation; e <= kHighestElevation; e += kScanStep)
        best = std::max(best, RestDistance(e, startHeight, dt));
    return best;
}

}  // namespace CastAim
