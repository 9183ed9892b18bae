// A sky material: a vertical gradient drawn behind everything, from the bottom colour
// below the horizon through the horizon colour to the top colour overhead, with an
// optional sun disc. The gameplay scene swaps skies per mode.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace tl {

class SkyMaterial {
public:
    std::string name;
    Color top{0.30f, 0.52f, 0.85f, 1.0f};
    Color horizon{0.78f, 0.86f, 0.94f, 1.0f};
    Color bottom{0.55f, 0.60f, 0.62f, 1.0f};
    /// The blend away from the horizon runs as |up|^(1/exponent): larger values keep the
    /// horizon colour in a thinner band.
    float exponent = 2.0f;
    Vec3 sunDirection{0.3f, 0.6f, 0.5f};  ///< towards the sun; zero length: no sun
    Color sunColor{1.0f, 0.97f, 0.85f, 1.0f};
    float sunSize = 0.0f;  ///< angular radius in degrees; 0 hides the disc

    /// The gradient's colour for a unit view direction (what the GL pass computes per pixel).
    Color colorAt(const Vec3& direction) const;
};

}  // namespace tl
