// The badge of each of the game's ranks. Row 0 is the top of the picture; the
// surroundings are transparent.
#pragma once

#include "platform/core/texture_data.h"

namespace tl {

constexpr int kRankCount = 15;
/// Badge for rank n (1 to 15; clamped). Five shapes in three metals, with n - 5k pips.
TextureData rankBadge(int n, int size = 128);

}  // namespace tl
