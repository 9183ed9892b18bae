/*
 * Picks the fish to cast at and the spot where the lure should rest, working in the horizontal
 * plane from positions alone. Choose walks the fish list, asks LandingsFor for candidate spots
 * near each wanted fish and keeps the first one that is within reach and passes Safe. Among those,
 * the spot closest to the angler wins. NearestOutOfReach covers the other case, fish too far for
 * any such cast, so that the caller can walk. No state is kept between calls.
 */
#include "game/autoplay/cast_plan.h"

#include <algorithm>
#include <cmath>

namespace CastPlan {

namespace {

tl::Vec2 XZ(const tl::Vec3& v) {
    return {v.x, v.z};
}

float DistanceXZ(const tl::Vec3& a, const tl::Vec3& b) {
    return glm::length(XZ(a) - XZ(b));
}

// Rest spots for the lure near a fish, best first: on the line from the angler a
// little short of the fish (less line to wind, the fish swims the last bit), on
// the fish, beyond it, then to either side. A fish chases from 6 units, so all
// of them bring it.
std::vector<tl::Vec3> LandingsFor(const Fish& f, const tl::Vec3& from, const Limits& limits) {
    tl::Vec3 d = f.home - from;
    d.y = 0;
    float len = glm::length(d);
    // Standing on top of the fish leaves no direction to normalise; dividing by this length would
    // give NaN spots.
    if (len < 1e-3f) return {f.home};
    tl::Vec3 u = d / len;
    tl::Vec3 side(u.z, 0, -u.x);
    auto at = [&](float along, float across) {
        // Spots closer than the shortest cast are pushed out along the line: with shortest 4 and
        // landShort 1.5, a fish 5 away gives 4, not 3.5.
        return from + u * std::max(along, limits.shortest) + side * across;
    };
    const float s = limits.landShort;
    return {at(len - s, 0), at(len, 0), at(len + s, 0), at(len, 2 * s), at(len, -2 * s)};
}

bool Safe(const std::vector<Fish>& fish, const tl::Vec3& landing, const tl::Vec3& from,
          const Limits& limits) {
    for (const Fish& w : fish) {
        if (w.kind != Kind::Wrong) continue;
        if (DistanceXZ(w.home, landing) < limits.wrongClearance) return false;
        // The lure is wound back along this line, so a landing well clear of a wrong fish can
        // still fail here.
        if (DistanceToSegmentXZ(w.home, landing, from) < limits.pathClearance) return false;
    }
    return true;
}

bool Wanted(const Fish& f) {
    return f.kind == Kind::Counts && f.free;
}

}  // namespace

float DistanceToSegmentXZ(const tl::Vec3& p, const tl::Vec3& a, const tl::Vec3& b) {
    tl::Vec2 ab = XZ(b) - XZ(a);
    tl::Vec2 ap = XZ(p) - XZ(a);
    float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment; when both ends coincide, t is 0 and the
    // result is the distance to a.
    float t = len2 > 0 ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(ap - ab * t);
}

std::optional<Plan> Choose(const std::vector<Fish>& fish, const tl::Vec3& from,
                           const Limits& limits) {
    std::optional<Plan> best;
    float bestDistance = 0;
    for (size_t i = 0; i < fish.size(); ++i) {
        const Fish& f = fish[i];
        if (!Wanted(f) || f.skip) continue;
        for (const tl::Vec3& landing : LandingsFor(f, from, limits)) {
            float d = DistanceXZ(landing, from);
            if (d > limits.reach || !Safe(fish, landing, from, limits)) continue;
            if (!best || d < bestDistance) {
                best = Plan{static_cast<int>(i), landing};
                bestDistance = d;
            }
            // Spots come best first, so later ones are tried only when the earlier ones fail.
            break;
        }
    }
    return best;
}

std::optional<int> NearestOutOfReach(const std::vector<Fish>& fish, const tl::Vec3& from,
                                     const Limits& limits) {
    std::optional<int> best;
    float bestDistance = 0;
    for (size_t i = 0; i < fish.size(); ++i) {
        const Fish& f = fish[i];
        if (!Wanted(f)) continue;
        float d = DistanceXZ(f.home, from);
        // Tests distance only: with reach 40 and landShort 1.5, a fish at 41 is passed over even
        // if wrong fish block it, one at 42 qualifies.
        if (d - limits.landShort <= limits.reach) continue;
        if (!best || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace CastPlan
