/*
 * Composites colours into a row-major float pixel buffer and supplies the shape distances that
 * decide which pixels are painted. A shape returns a signed distance in canvas units, the header's
 * fill turns it into coverage scaled into the colour's alpha, and blend lays the result over the
 * pixel. The corner lists feed polygon, and texture copies the finished pixels out.
 */
#include "platform/content/detail/canvas.h"

#include <cmath>

namespace tl::detail {

Canvas::Canvas(int width, int height, float unit, glm::vec4 background)
    : width_(width),
      height_(height),
      unit_(unit),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), background) {}

void Canvas::blend(int x, int y, glm::vec4 c) {
    glm::vec4& d = pixels_[static_cast<size_t>(y) * width_ + x];
    // Straight alpha, so colours are weighted by their alpha and divided back: 0.5 over 0.5 gives
    // 0.75, with two thirds of the new colour and one third of the old.
    const float a = c.a + d.a * (1.0f - c.a);
    if (a <= 0.0f) {
        d = glm::vec4(0.0f);
        return;
    }
    const glm::vec3 rgb = (glm::vec3(c) * c.a + glm::vec3(d) * d.a * (1.0f - c.a)) / a;
    d = glm::vec4(rgb, a);
}

TextureData Canvas::texture() const {
    TextureData t(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) t.setPixel(x, y, get(x, y));
    }
    return t;
}

float circle(glm::vec2 p, glm::vec2 center, float radius) {
    return glm::length(p - center) - radius;
}

// `half` includes the rounding: the box shrinks by the radius, then the distance grows by it. With
// half (2, 1) and radius 0.5, the point (2, 0) from the centre gives 0.5 - 0.5 = 0, on the edge.
float roundedBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 ab = b - a;
    // The floor keeps a zero-length segment from dividing by zero; it becomes a circle round a.
    const float t =
        std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - radius;
}

float polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
    // Distance to the nearest edge; inside by the even-odd crossing rule.
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[j], b = points[i];
        best = std::min(best, segment(p, a, b, 0.0f));
        // The first test also rules out a.y == b.y, so the division is never by zero.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

float ellipse(glm::vec2 p, glm::vec2 center, glm::vec2 radii) {
    const glm::vec2 q = (p - center) / radii;
    const float k = glm::length(q);
    // Exact along the shorter axis, too small along the longer: radii (4, 2) and offset (6, 0)
    // give 0.5 * 2 = 1, not 2.
    return (k - 1.0f) * std::min(radii.x, radii.y);
}

std::vector<glm::vec2> regularPolygon(glm::vec2 center, float radius, int sides, float turn) {
    std::vector<glm::vec2> out;
    for (int k = 0; k < sides; ++k) {
        const float a = turn + 6.2831853f * k / sides - 1.5707963f;
        out.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

std::vector<glm::vec2> starPoints(glm::vec2 center, float outer, float inner, int points,
                                  float turn) {
    std::vector<glm::vec2> out;
    for (int k = 0; k < 2 * points; ++k) {
        const float a = turn + 3.14159265f * k / points - 1.5707963f;
        const float r = k % 2 == 0 ? outer : inner;
        out.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

float pixelHash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace tl::detail
