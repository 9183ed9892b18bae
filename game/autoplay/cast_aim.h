// Aiming a cast: the lure's own flight model run ahead of time, to tell where a
// cast at some elevation comes to rest and which elevation reaches a given spot.
// Plain functions of the launch; the bot feeds them the live cast point.
#pragma once

#include <optional>

namespace CastAim {

inline constexpr float kCastSpeed = 20;  // units per second along the camera's facing
inline constexpr float kLowestElevation = -40;
inline constexpr float kHighestElevation = 55;

// Horizontal distance from the launch point at which a cast at this elevation
// (degrees, up positive) launched startHeight above the surface has all but
// stopped drifting in the water, stepped at dt like the angler's physics.
float RestDistance(float elevationDeg, float startHeight, float dt);

// The lowest elevation whose cast rests `distance` away, or nothing when no
// elevation reaches that far (or every one goes further).
std::optional<float> ElevationFor(float distance, float startHeight, float dt);

// The furthest rest distance of any elevation from this height.
float MaxReach(float startHeight, float dt);

}  // namespace CastAim
