// UI pieces and icons: panel, button, coin, lock and rank badges.
#include <algorithm>
#include <cmath>

#include "platform/content/detail/canvas.h"
#include "platform/content/textures.h"

namespace tl {
namespace {

using detail::Canvas;
using detail::circle;
using detail::roundedBox;
using detail::smoothstep;

glm::vec4 shadeOf(glm::vec4 c, float k) {
    return {glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a};
}

}  // namespace

TextureData uiPanel(int width, int height, const PanelStyle& style) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Canvas c(width, height, 1.0f);
    const glm::vec2 mid(0.5f * width, 0.5f * height);
    const float r = std::min(style.radius, 0.5f * std::min(width, height));
    const float bw = style.borderWidth;
    const auto outer = [&](glm::vec2 p) { return roundedBox(p, mid, mid, r); };
    const auto inner = [&](glm::vec2 p) {
        return roundedBox(p, mid, mid - glm::vec2(bw), std::max(r - bw, 0.0f));
    };
    // Border and fill are painted side by side, not one over the other, so a see-through
    // fill does not show the border colour beneath it.
    c.fill(inner, style.fill);
    c.fill([&](glm::vec2 p) { return std::max(outer(p), -inner(p)); }, style.border);
    return c.texture();
}

TextureData uiButton(int width, int height, glm::vec4 color, bool pressed) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Canvas c(width, height, 1.0f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float lip = std::max(2.0f, 0.1f * h);
    const float r = 0.3f * h;
    const glm::vec2 half(0.5f * w, 0.5f * (h - lip));
    const glm::vec2 lipCenter(0.5f * w, 0.5f * (h + lip));
    const glm::vec2 face = pressed ? lipCenter : glm::vec2(0.5f * w, 0.5f * (h - lip));
    c.fill([&](glm::vec2 p) { return roundedBox(p, lipCenter, half, r); }, shadeOf(color, 0.6f));
    const float top = face.y - half.y;
    c.fill([&](glm::vec2 p) { return roundedBox(p, face, half, r); },
           [&](glm::vec2 p) {
               const float t = std::clamp((p.y - top) / (2.0f * half.y), 0.0f, 1.0f);
               return shadeOf(color, pressed ? 0.92f - 0.1f * t : 1.25f - 0.3f * t);
           });
    const glm::vec2 glossHalf(half.x - 0.4f * r, 0.4f * half.y);
    c.fill(
        [&](glm::vec2 p) {
            return roundedBox(p, face - glm::vec2(0, 0.45f * half.y), glossHalf, 0.5f * r);
        },
        glm::vec4(1, 1, 1, pressed ? 0.06f : 0.14f));
    c.fill([&](glm::vec2 p) { return std::fabs(roundedBox(p, face, half, r)) - 1.0f; },
           shadeOf(color, 0.5f));
    return c.texture();
}

TextureData coinIcon(int size) {
    size = std::max(size, 1);
    Canvas c(size, size, static_cast<float>(size));
    const glm::vec2 m(0.5f);
    c.fill([&](glm::vec2 p) { return circle(p, m, 0.46f); }, glm::vec4(0.72f, 0.50f, 0.08f, 1));
    c.fill([&](glm::vec2 p) { return circle(p, m, 0.40f); },
           [](glm::vec2 p) {
               const float t = std::clamp((p.y - 0.1f) / 0.8f, 0.0f, 1.0f);
               return glm::vec4(
                   glm::mix(glm::vec3(1.0f, 0.88f, 0.35f), glm::vec3(0.92f, 0.64f, 0.12f), t),
                   1.0f);
           });
    c.fill([&](glm::vec2 p) { return std::fabs(circle(p, m, 0.33f)) - 0.012f; },
           glm::vec4(0.78f, 0.55f, 0.1f, 1));
    const auto star = detail::starPoints(m, 0.21f, 0.09f, 5);
    c.fill([&](glm::vec2 p) { return detail::polygon(p, star); }, glm::vec4(0.82f, 0.58f, 0.1f, 1));
    c.fill(
        [&](glm::vec2 p) {
            return detail::ellipse(p, {0.36f, 0.3f}, {0.1f, 0.05f});
        },
        glm::vec4(1, 1, 1, 0.45f));
    return c.texture();
}

TextureData lockIcon(int size) {
    size = std::max(size, 1);
    Canvas c(size, size, static_cast<float>(size));
    const glm::vec2 loop(0.5f, 0.42f);
    c.fill(
        [&](glm::vec2 p) {
            return std::max(std::fabs(circle(p, loop, 0.19f)) - 0.055f, p.y - 0.5f);
        },
        glm::vec4(0.70f, 0.72f, 0.77f, 1));
    const glm::vec2 body(0.5f, 0.67f), half(0.31f, 0.22f);
    c.fill([&](glm::vec2 p) { return roundedBox(p, body, half, 0.07f); },
           glm::vec4(0.62f, 0.44f, 0.10f, 1));
    c.fill([&](glm::vec2 p) { return roundedBox(p, body, half - glm::vec2(0.03f), 0.05f); },
           [](glm::vec2 p) {
               const float t = std::clamp((p.y - 0.45f) / 0.44f, 0.0f, 1.0f);
               return glm::vec4(
                   glm::mix(glm::vec3(1.0f, 0.82f, 0.32f), glm::vec3(0.85f, 0.6f, 0.15f), t), 1.0f);
           });
    c.fill(
        [](glm::vec2 p) {
            return std::min(circle(p, {0.5f, 0.63f}, 0.055f),
                            roundedBox(p, {0.5f, 0.72f}, {0.025f, 0.07f}, 0.01f));
        },
        glm::vec4(0.22f, 0.15f, 0.08f, 1));
    return c.texture();
}

namespace {

float badgeShape(int shape, glm::vec2 p) {
    const glm::vec2 m(0.5f, 0.44f);
    switch (shape) {
        case 0:
            return circle(p, m, 0.36f);
        case 1: {  // shield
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
        default: {
            static const std::vector<glm::vec2> diamond = detail::regularPolygon(m, 0.42f, 4);
            return detail::polygon(p, diamond) - 0.02f;
        }
    }
}

// A small fish mark for the middle of a badge.
float fishMark(glm::vec2 p) {
    static const std::vector<glm::vec2> tail = {{0.6f, 0.44f}, {0.7f, 0.37f}, {0.7f, 0.51f}};
    return std::min(detail::ellipse(p, {0.47f, 0.44f}, {0.15f, 0.075f}), detail::polygon(p, tail));
}

}  // namespace

TextureData rankBadge(int n, int size) {
    size = std::max(size, 1);
    n = std::clamp(n, 1, kRankCount);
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
    c.fill(
        [](glm::vec2 p) { return std::min(detail::polygon(p, left), detail::polygon(p, right)); },
        glm::vec4(accent * 0.8f, 1.0f));
    c.fill([shape](glm::vec2 p) { return badgeShape(shape, p); }, glm::vec4(metal * 0.6f, 1.0f));
    c.fill([shape](glm::vec2 p) { return badgeShape(shape, p) + 0.035f; },
           [metal](glm::vec2 p) {
               const float t = std::clamp(p.y / 0.85f, 0.0f, 1.0f);
               return glm::vec4(glm::min(metal * (1.25f - 0.45f * t), glm::vec3(1.0f)), 1.0f);
           });
    c.fill([shape](glm::vec2 p) { return badgeShape(shape, p) + 0.085f; }, glm::vec4(accent, 1.0f));
    c.fill(fishMark, glm::vec4(glm::min(metal * 1.2f, glm::vec3(1.0f)), 1.0f));
    // Pips on a banner below: 1 to 5 within the metal's five shapes.
    const int pips = shape + 1;
    c.fill(
        [](glm::vec2 p) {
            return roundedBox(p, {0.5f, 0.84f}, {0.3f, 0.065f}, 0.03f);
        },
        glm::vec4(accent * 0.55f, 1.0f));
    for (int k = 0; k < pips; ++k) {
        const glm::vec2 at(0.5f + 0.11f * (k - 0.5f * (pips - 1)), 0.84f);
        const auto star = detail::starPoints(at, 0.05f, 0.022f, 5);
        c.fill([&star](glm::vec2 p) { return detail::polygon(p, star); },
               glm::vec4(glm::min(metal * 1.2f, glm::vec3(1.0f)), 1.0f));
    }
    return c.texture();
}

}  // namespace tl
