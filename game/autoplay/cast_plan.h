// Which fish to cast at and where the lure should come down: the nearest fish
// that counts toward the target, with the lure kept out of the chase range of
// every wrong fish, on the way out and on the way back. No scene needed.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace CastPlan {

enum class Kind { Counts, Bonus, Wrong };

struct Fish {
    tl::Vec3 home;  // centre of its idle circle
    Kind kind = Kind::Counts;
    bool free = true;   // may still take the lure (not hooked, not landed)
    bool skip = false;  // cast at before without result
};

struct Plan {
    int fish = -1;       // index into the list
    tl::Vec3 landing{};  // where the lure should rest (y ignored)
};

struct Limits {
    float reach = 40;    // furthest rest distance of a cast from the angler
    float shortest = 4;  // closer casts land on the bank or under the rod
    // Horizontal distance kept between the lure and a wrong fish's home: its
    // chase range (6), its idle circle (1) and a margin for aiming errors.
    float wrongClearance = 8.5f;
    // Kept between the reeled-in lure (with a fish on it) and a wrong fish's home.
    float pathClearance = 2.5f;
    float landShort = 1.5f;  // the lure comes down this much before the fish
};

// The plan for an angler standing at `from`, or nothing when no counting fish
// can be fished safely from here.
std::optional<Plan> Choose(const std::vector<Fish>& fish, const tl::Vec3& from,
                           const Limits& limits = {});

// The counting fish that no safe cast can reach from here but could from
// somewhere else: the nearest such, for walking toward.
std::optional<int> NearestOutOfReach(const std::vector<Fish>& fish, const tl::Vec3& from,
                                     const Limits& limits = {});

// Horizontal distance from p to the segment a-b (y ignored).
float DistanceToSegmentXZ(const tl::Vec3& p, const tl::Vec3& a, const tl::Vec3& b);

}  // namespace CastPlan
