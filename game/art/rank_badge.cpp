// The rank badges: five shapes in three metals, each with a fish in the middle and its
// pips on a banner below.
#include "game/art/rank_badge.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/content/detail/canvas.h"

namespace tl {
namespace {

using detail::Canvas;
using detail::circle;
using detail::roundedBox;

// Signed distance to the badge outline, negative inside, in units of the badge's width with y
// downwards. Subtracting a small constant from a polygon's distance swells it and rounds its
// corners.
float badgeShape(int shape, glm::vec2 p) {
    // The centre sits above the middle to leave room for the banner at y = 0.84.
    const glm::vec2 m(0.5f, 0.44f);
    switch (shape) {
        case 0:
            return circle(p, m, 0.36f);
        case 1: {  // shield
            // Static, so the points are built on the first call and not again for every sample.
            static const std::vector<glm::vec2> shield = {
                {0.16f, 0.1f}, {0.84f, 0.1f}, {0.84f, 0.42f}, {0.76f, 0.6f},
                {0.5f, 0.8f},  {0.24f, 0.6f}, {0.16f, 0.42f}};
            return detail::polygon(p, shield) - 0.02f;
        }
        case 2: {
            static const std::vector<glm::vec2> hexagon = detail::regularPolygon(m, 0.4f, 6);
            return detail::polygon(p, hexagon) - 0.015f;
        }
        case 3: {
            static const std::vector<glm::vec2> star = detail::starPoints(m, 0.45f, 0.27f, 5);
            return detail::polygon(p, star) - 0.02f;
        }
        // Takes shape 4, the last that rankBadge can produce.
        default: {
            static const std::vector<glm::vec2> diamond = detail::regularPolygon(m, 0.42f, 4);
            return detail::polygon(p, diamond) - 0.02f;
        }
    }
}

// A small fish mark for the middle of a badge.
float fishMark(glm::vec2 p) {
    // The tail's tip at x = 0.6 lies inside the body, which reaches 0.47 + 0.15 = 0.62, so the two
    // join without a gap.
    static const std::vector<glm::vec2> tail = {{0.6f, 0.44f}, {0.7f, 0.37f}, {0.7f, 0.51f}};
    return std::min(detail::ellipse(p, {0.47f, 0.44f}, {0.15f, 0.075f}), detail::polygon(p, tail));
}

}  // namespace

TextureData rankBadge(int n, int size) {
    size = std::max(size, 1);
    n = std::clamp(n, 1, kRankCount);
    // Rank 8 gives shape 7 % 5 = 2, the hexagon, and tier 7 / 5 = 1, the second metal. With three
    // metals, kRankCount must not exceed 15, or tier would index past the arrays.
    const int shape = (n - 1) % 5, tier = (n - 1) / 5;
    const glm::vec3 metals[3] = {
        {0.80f, 0.50f, 0.25f}, {0.80f, 0.83f, 0.88f}, {1.0f, 0.80f, 0.22f}};
    const glm::vec3 accents[3] = {
        {0.18f, 0.38f, 0.80f}, {0.78f, 0.16f, 0.20f}, {0.50f, 0.20f, 0.75f}};
    const glm::vec3 metal = metals[tier], accent = accents[tier];
    Canvas c(size, size, static_cast<float>(size));
    // Ribbon tails behind the badge.
    static const std::vector<glm::vec2> left = {
        {0.3f, 0.6f}, {0.44f, 0.62f}, {0.36f, 0.95f}, {0.28f, 0.88f}, {0.2f, 0.93f}};
    static const std::vector<glm::vec2> right = {
        {0.7f, 0.6f}, {0.56f, 0.62f}, {0.64f, 0.95f}, {0.72f, 0.88f}, {0.8f, 0.93f}};
    // Fills are layered in call order, so the ribbons come first and the badge covers their upper
    // ends.
    c.fill(
        [](glm::vec2 p) { return std::min(detail::polygon(p, left), detail::polygon(p, right)); },
        glm::vec4(accent * 0.8f, 1.0f));
    // Three fills of one shape make the frame: a dark rim at full size, metal inset by 0.035, then
    // the accent field inset by 0.085. Adding to the distance shrinks the shape.
    c.fill([shape](glm::vec2 p) { return badgeShape(shape, p); }, glm::vec4(metal * 0.6f, 1.0f));
    c.fill([shape](glm::vec2 p) { return badgeShape(shape, p) + 0.035f; },
           [metal](glm::vec2 p) {
               // Brightness falls from 1.25 at the top to 0.8 at y = 0.85; the cap at 1 holds back
               // the lightest channels.
               const float t = std::clamp(p.y / 0.85f, 0.0f, 1.0f);
               return glm::vec4(glm::min(metal * (1.25f - 0.45f * t), glm::vec3(1.0f)), 1.0f);
           });
    c.fill([shape](glm::vec2 p) { return badgeShape(shape, p) + 0.085f; }, glm::vec4(accent, 1.0f));
    c.fill(fishMark, glm::vec4(glm::min(metal * 1.2f, glm::vec3(1.0f)), 1.0f));
    // Pips on a banner below: 1 to 5 within the metal's five shapes.
    const int pips = shape + 1;
    // Drawn after the badge, so it covers the shape's lower edge, and before the pips that lie on
    // it.
    c.fill(
        [](glm::vec2 p) {
            return roundedBox(p, {0.5f, 0.84f}, {0.3f, 0.065f}, 0.03f);
        },
        glm::vec4(accent * 0.55f, 1.0f));
    for (int k = 0; k < pips; ++k) {
        // Centres the row for any count: three pips land at x = 0.39, 0.5 and 0.61. Five reach
        // from 0.23 to 0.77 with their points, inside the banner's 0.2 to 0.8.
        const glm::vec2 at(0.5f + 0.11f * (k - 0.5f * (pips - 1)), 0.84f);
        const auto star = detail::starPoints(at, 0.05f, 0.022f, 5);
        // `star` is captured by reference, so the fill has to finish with it within this
        // iteration.
        c.fill([&star](glm::vec2 p) { return detail::polygon(p, star); },
               glm::vec4(glm::min(metal * 1.2f, glm::vec3(1.0f)), 1.0f));
    }
    return c.texture();
}

}  // namespace tl
