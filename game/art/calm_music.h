// The game's music: a gentle pentatonic tune of plucks over a pad, 8 bars at 120 bpm,
// exactly 16 s, made to loop (its end runs straight into its start, so it has no
// seam). Deterministic: the same seed gives the same samples.
#pragma once

#include <cstdint>

#include "platform/core/clip_data.h"

namespace tl {

ClipData calmMusicLoop(uint32_t seed = 1);
/// What calmMusicLoop gives, without making it.
ClipShape calmMusicShape();

}  // namespace tl
