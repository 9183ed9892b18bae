// Soft see-through pictures for effects on the water. Straight alpha, white colour:
// the material tints and scales the opacity.
#include <algorithm>
#include <cmath>

#include "platform/content/detail/canvas.h"
#include "platform/content/textures.h"

namespace tl {

TextureData streakTexture(int width, int height) {
    width = std::max(width, 2);
    height = std::max(height, 2);
    TextureData t(width, height);
    constexpr float kPi = 3.14159265f;
    for (int y = 0; y < height; ++y) {
        const float v = (y + 0.5f) / height;
        // Full at the head, gone at the tail; a short ramp in so that the head has no
        // hard edge either.
        const float along = std::pow(1.0f - v, 1.5f) * detail::smoothstep(0.0f, 0.08f, v);
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width;
            const float across = std::pow(std::sin(kPi * u), 2.0f);
            t.setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, along * across));
        }
    }
    return t;
}

}  // namespace tl
