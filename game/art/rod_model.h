// The angler's fishing rod.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/content/colored_part.h"

namespace tl {

/// A fishing rod lying along +z from the butt (origin) to the tip, reel hanging below
/// (-y). Parts: "blank" (uv: u around, v from butt to tip, for rodFinish()), "handle",
/// "reel", "guides".
struct RodModel {
    std::vector<ColoredPart> parts;
    glm::vec3 tip{0.0f};   ///< where the line leaves the rod
    glm::vec3 reel{0.0f};  ///< centre of the reel's spool
};
RodModel rod(float length = 2.1f);

}  // namespace tl
