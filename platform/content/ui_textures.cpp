// UI pieces and icons: panel, button, coin and lock.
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

// Scales the colour and keeps alpha. The clamp matters for factors above 1: 0.9 times 1.25 stops
// at 1.
glm::vec4 shadeOf(glm::vec4 c, float k) {
    return {glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a};
}

}  // namespace

TextureData uiPanel(int width, int height, const PanelStyle& style) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Canvas c(width, height, 1.0f);
    const glm::vec2 mid(0.5f * width, 0.5f * height);
    // A corner cannot be rounder than half the shorter side, so a radius of 20 on a 128 by 32
    // panel becomes 16.
    const float r = std::min(style.radius, 0.5f * std::min(width, height));
    const float bw = style.borderWidth;
    const auto outer = [&](glm::vec2 p) { return roundedBox(p, mid, mid, r); };
    const auto inner = [&](glm::vec2 p) {
        // Reducing the radius by the border width keeps the corner arcs concentric and the border
        // evenly wide. A border thicker than the radius gets square inner corners.
        return roundedBox(p, mid, mid - glm::vec2(bw), std::max(r - bw, 0.0f));
    };
    // Border and fill are painted side by side, not one over the other, so a see-through
    // fill does not show the border colour beneath it.
    c.fill(inner, style.fill);
    // The max of one shape and the negated other is their difference: inside the outer box but
    // outside the inner one.
    c.fill([&](glm::vec2 p) { return std::max(outer(p), -inner(p)); }, style.border);
    return c.texture();
}

// Painted from back to front: dark lip, shaded face, gloss, outline. At the default height of 64
// the lip is 6.4 pixels, and the face is 57.6 tall, leaving that strip visible beneath it.
TextureData uiButton(int width, int height, glm::vec4 color, bool pressed) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Canvas c(width, height, 1.0f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float lip = std::max(2.0f, 0.1f * h);
    const float r = 0.3f * h;
    const glm::vec2 half(0.5f * w, 0.5f * (h - lip));
    const glm::vec2 lipCenter(0.5f * w, 0.5f * (h + lip));
    // Pressing moves the face down by the lip's height, exactly over the lip, so the button looks
    // sunk.
    const glm::vec2 face = pressed ? lipCenter : glm::vec2(0.5f * w, 0.5f * (h - lip));
    c.fill([&](glm::vec2 p) { return roundedBox(p, lipCenter, half, r); }, shadeOf(color, 0.6f));
    // Taken from the face's own position, so the gradient moves with it when pressed.
    const float top = face.y - half.y;
    c.fill([&](glm::vec2 p) { return roundedBox(p, face, half, r); },
           [&](glm::vec2 p) {
               const float t = std::clamp((p.y - top) / (2.0f * half.y), 0.0f, 1.0f);
               return shadeOf(color, pressed ? 0.92f - 0.1f * t : 1.25f - 0.3f * t);
           });
    // Narrower than the face and shifted up, so the gloss stays within its upper half.
    const glm::vec2 glossHalf(half.x - 0.4f * r, 0.4f * half.y);
    c.fill(
        [&](glm::vec2 p) {
            return roundedBox(p, face - glm::vec2(0, 0.45f * half.y), glossHalf, 0.5f * r);
        },
        glm::vec4(1, 1, 1, pressed ? 0.06f : 0.14f));
    // The absolute distance less 1 is negative within one pixel of the edge on either side, giving
    // an outline two pixels wide. Where the face touches the texture's border, only the inner half
    // shows.
    c.fill([&](glm::vec2 p) { return std::fabs(roundedBox(p, face, half, r)) - 1.0f; },
           shadeOf(color, 0.5f));
    return c.texture();
}

TextureData coinIcon(int size) {
    size = std::max(size, 1);
    // The scale equals the size, so shapes are placed in 0 to 1 coordinates and the icon looks
    // alike at any size.
    Canvas c(size, size, static_cast<float>(size));
    const glm::vec2 m(0.5f);
    c.fill([&](glm::vec2 p) { return circle(p, m, 0.46f); }, glm::vec4(0.72f, 0.50f, 0.08f, 1));
    c.fill([&](glm::vec2 p) { return circle(p, m, 0.40f); },
           [](glm::vec2 p) {
               // The gradient runs from 0.1 to 0.9, the top and bottom of the 0.40 disc.
               const float t = std::clamp((p.y - 0.1f) / 0.8f, 0.0f, 1.0f);
               return glm::vec4(
                   glm::mix(glm::vec3(1.0f, 0.88f, 0.35f), glm::vec3(0.92f, 0.64f, 0.12f), t),
                   1.0f);
           });
    c.fill([&](glm::vec2 p) { return std::fabs(circle(p, m, 0.33f)) - 0.012f; },
           glm::vec4(0.78f, 0.55f, 0.1f, 1));
    // Built once and shared by all pixels; its outer radius of 0.21 fits inside the engraved ring
    // at 0.33.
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
            // A ring cut off below y = 0.5, leaving an arch. The body starts at 0.45 and is
            // painted later, so it hides the cut ends.
            return std::max(std::fabs(circle(p, loop, 0.19f)) - 0.055f, p.y - 0.5f);
        },
        glm::vec4(0.70f, 0.72f, 0.77f, 1));
    const glm::vec2 body(0.5f, 0.67f), half(0.31f, 0.22f);
    c.fill([&](glm::vec2 p) { return roundedBox(p, body, half, 0.07f); },
           glm::vec4(0.62f, 0.44f, 0.10f, 1));
    // The inset of 0.03 leaves the darker box beneath visible as a frame.
    c.fill([&](glm::vec2 p) { return roundedBox(p, body, half - glm::vec2(0.03f), 0.05f); },
           [](glm::vec2 p) {
               const float t = std::clamp((p.y - 0.45f) / 0.44f, 0.0f, 1.0f);
               return glm::vec4(
                   glm::mix(glm::vec3(1.0f, 0.82f, 0.32f), glm::vec3(0.85f, 0.6f, 0.15f), t), 1.0f);
           });
    c.fill(
        [](glm::vec2 p) {
            // The min joins the two shapes, a round hole and a slot overlapping its lower part,
            // into one keyhole.
            return std::min(circle(p, {0.5f, 0.63f}, 0.055f),
                            roundedBox(p, {0.5f, 0.72f}, {0.025f, 0.07f}, 0.01f));
        },
        glm::vec4(0.22f, 0.15f, 0.08f, 1));
    return c.texture();
}

}  // namespace tl
