// Sky colours as a three-stop gradient, with the looks the game's scenes use.
#pragma once

#include <glm/glm.hpp>

namespace tl {

struct SkyGradient {
    glm::vec3 top;      ///< straight up
    glm::vec3 horizon;  ///< level with the eye
    glm::vec3 bottom;   ///< straight down (seen below the horizon, e.g. past the terrain)

    /// Colour seen along a unit direction whose y component is `up` (-1 to 1).
    glm::vec3 sample(float up) const;
};

SkyGradient daySky();       ///< clear blue
SkyGradient sunsetSky();    ///< evening: warm horizon under a violet top
SkyGradient overcastSky();  ///< grey, for snow

}  // namespace tl
