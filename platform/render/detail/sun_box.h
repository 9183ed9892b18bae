// Where a sky's sun disc falls on the screen: the sun pass is drawn only inside this
// box, because the disc's per-pixel shading over the whole screen costs software GL as
// much as the rest of the sky.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace tl {
class SkyMaterial;
}

namespace tl::detail {

/// A sky's sun: the unit direction towards it and the cosines of the disc's radius and
/// of its soft edge's outer rim.
struct SunDisc {
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float cos = 1.0f;
    float softCos = 1.0f;
};

/// Nothing when the sky shows no sun.
std::optional<SunDisc> SunDiscOf(const SkyMaterial& sky);

/// A scissor box in GL's window pixels (rows from the bottom); x1 and y1 are one past.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// The pixels that the disc and its soft edge can cover in a view (`view` and
/// `projection` as the frame draws with), with a pixel to spare; the whole screen when
/// part of the edge lies beside or behind the eye; nothing when it is off the screen.
std::optional<PixelBox> SunBox(const SunDisc& disc, const Mat4& view, const Mat4& projection,
                               int width, int height);

}  // namespace tl::detail
