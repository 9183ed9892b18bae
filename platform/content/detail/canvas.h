// A float RGBA canvas that paints anti-aliased shapes given as signed distance functions,
// for the generated icons and pictures. Internal to the content library.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <type_traits>
#include <vector>

#include "platform/core/texture_data.h"

namespace tl::detail {

class Canvas {
public:
    /// `unit` pixels make one canvas unit: unit = size draws in 0..1, unit = 1 in pixels.
    /// Canvas y grows downwards, like the texture rows.
    Canvas(int width, int height, float unit, glm::vec4 background = glm::vec4(0.0f));

    int width() const { return width_; }
    int height() const { return height_; }
    /// Canvas coordinates of a pixel's centre.
    glm::vec2 at(int x, int y) const { return {(x + 0.5f) / unit_, (y + 0.5f) / unit_}; }

    /// Paints `color` (a vec4, or a function of the point returning one) over the points
    /// where sdf(p) < 0, blending over one pixel at the edge.
    template <class Sdf, class Color>
    void fill(Sdf&& sdf, Color&& color) {
        const float aa = 1.0f / unit_;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const glm::vec2 p = at(x, y);
                const float cover = std::clamp(0.5f - sdf(p) / aa, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                glm::vec4 c = colorAt(color, p);
                c.a *= cover;
                blend(x, y, c);
            }
        }
    }
    /// Paints a colour function over every pixel.
    template <class Color>
    void shade(Color&& color) {
        fill([](glm::vec2) { return -1e9f; }, color);
    }

    /// Keeps only what lies where sdf(p) < 0 (alpha fades out over one pixel at the edge).
    template <class Sdf>
    void mask(Sdf&& sdf) {
        const float aa = 1.0f / unit_;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                pixels_[static_cast<size_t>(y) * width_ + x].a *=
                    std::clamp(0.5f - sdf(at(x, y)) / aa, 0.0f, 1.0f);
            }
        }
    }

    /// Composites `c` (straight alpha) over the pixel.
    void blend(int x, int y, glm::vec4 c);
    glm::vec4 get(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    TextureData texture() const;

private:
    template <class Color>
    static glm::vec4 colorAt(Color& color, glm::vec2 p) {
        if constexpr (std::is_invocable_v<Color&, glm::vec2>) {
            return color(p);
        } else {
            return glm::vec4(color);
        }
    }

    int width_, height_;
    float unit_;
    std::vector<glm::vec4> pixels_;
};

// Signed distances, negative inside, in canvas units.
float circle(glm::vec2 p, glm::vec2 center, float radius);
float roundedBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius);
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
float polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
float ellipse(glm::vec2 p, glm::vec2 center, glm::vec2 radii);  ///< approximate, fine for fills

/// Corner points of shapes for polygon(): a regular polygon and a star.
std::vector<glm::vec2> regularPolygon(glm::vec2 center, float radius, int sides, float turn = 0.0f);
std::vector<glm::vec2> starPoints(glm::vec2 center, float outer, float inner, int points,
                                  float turn = 0.0f);

/// A hash of a pixel and a seed in [0, 1): per-pixel grain that tiles trivially.
float pixelHash(int x, int y, uint32_t seed);

float smoothstep(float e0, float e1, float x);

}  // namespace tl::detail
