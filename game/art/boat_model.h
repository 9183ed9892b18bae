// The rowing boat of the boat mode.
#pragma once

#include <vector>

#include "platform/content/colored_part.h"

namespace tl {

/// A small open rowing boat, bow towards +z, the waterline at y = 0. The hull is a closed
/// shell with thickness (outside, inside, rim and transom), so it is hollow. Parts:
/// "hull", "seats", "oars".
std::vector<ColoredPart> boat(float length = 3.0f);

}  // namespace tl
