// Small painted scenes: one picture per game mode and the title card.
#include "game/art/scene_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/content/detail/canvas.h"
#include "platform/content/detail/rng.h"

namespace tl {
namespace {

using detail::Canvas;
using detail::circle;
using detail::ellipse;
using detail::polygon;
using detail::roundedBox;
using detail::smoothstep;

constexpr float kTau = 6.2831853f;

glm::vec4 rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// Fills everything below `from`, shading from `top` there to `bottom` at `to` and beyond.
void gradient(Canvas& c, float from, float to, glm::vec3 top, glm::vec3 bottom) {
    // Fill functions are negative inside the shape and y grows downward, so from - p.y selects
    // everything below the line. The lower limit is not an edge: with from 0 and to 0.5, y = 0.25
    // gets an even mix and y = 0.9 plain bottom colour, which later layers must cover.
    c.fill([from](glm::vec2 p) { return from - p.y; },
           [=](glm::vec2 p) {
               return glm::vec4(glm::mix(top, bottom, smoothstep(from, to, p.y)), 1.0f);
           });
}

// Builds a tree upwards from base, in proportion to h: the trunk first, then three overlapping
// triangles from the widest to the narrowest. The top point lies 1.11 h above base, so a tree with
// h = 0.4 standing at y = 0.72 reaches up to about y = 0.28.
void pine(Canvas& c, glm::vec2 base, float h, glm::vec4 green, bool snowy = false) {
    c.fill(
        [=](glm::vec2 p) {
            return roundedBox(p, base - glm::vec2(0, 0.06f * h), {0.03f * h, 0.07f * h}, 0.0f);
        },
        rgb(0.35f, 0.22f, 0.12f));
    for (int k = 0; k < 3; ++k) {
        // Tiers start 0.1, 0.38 and 0.66 h above base, and each is 0.45 h tall, so it runs behind
        // the foot of the next one and no sky shows between them. The lowest also hides the
        // trunk's top, at 0.13 h.
        const float y = base.y - 0.1f * h - 0.28f * h * k, w = 0.3f * h * (1.0f - 0.22f * k);
        const std::vector<glm::vec2> tier = {
            {base.x - w, y}, {base.x + w, y}, {base.x, y - 0.45f * h}};
        c.fill([tier](glm::vec2 p) { return polygon(p, tier); }, green);
        if (snowy) {
            // The cap takes the top 0.16 h of a tier 0.45 h tall. The tier's half width there is
            // about 0.356 w, so 0.35 w keeps the snow just inside the green slopes; change both
            // numbers together.
            const std::vector<glm::vec2> cap = {{base.x - 0.35f * w, y - 0.29f * h},
                                                {base.x + 0.35f * w, y - 0.29f * h},
                                                {base.x, y - 0.45f * h}};
            c.fill([cap](glm::vec2 p) { return polygon(p, cap); }, rgb(0.96f, 0.97f, 1.0f));
        }
    }
}

// Painted from far to near, since later fills cover earlier ones: sky, sun, hills, meadow, shore,
// water, tree.
void lake(Canvas& c) {
    gradient(c, 0.0f, 0.5f, {0.38f, 0.64f, 0.94f}, {0.80f, 0.90f, 1.0f});
    c.fill([](glm::vec2 p) { return circle(p, {0.76f, 0.2f}, 0.08f); }, rgb(1.0f, 0.93f, 0.55f));
    // The hill crest swings between y = 0.45 and 0.55, and the fill runs on to the bottom edge.
    // The meadow drawn next starts at 0.54 and covers the rest.
    c.fill([](glm::vec2 p) { return (0.5f - 0.05f * std::sin(p.x * 9.0f + 1.0f)) - p.y; },
           rgb(0.25f, 0.48f, 0.3f));
    c.fill([](glm::vec2 p) { return 0.54f - p.y; }, rgb(0.38f, 0.66f, 0.28f));
    c.fill(
        [](glm::vec2 p) {
            return ellipse(p, {0.5f, 0.74f}, {0.4f, 0.16f});
        },
        rgb(0.86f, 0.78f, 0.56f));
    // The water is a smaller ellipse over the sand, set 0.005 lower. That leaves a sand rim of
    // 0.035 at the far side and 0.025 at the near side.
    c.fill(
        [](glm::vec2 p) {
            return ellipse(p, {0.5f, 0.745f}, {0.36f, 0.13f});
        },
        [](glm::vec2 p) {
            return glm::vec4(glm::mix(glm::vec3(0.25f, 0.55f, 0.85f), glm::vec3(0.1f, 0.32f, 0.62f),
                                      smoothstep(0.62f, 0.87f, p.y)),
                             1.0f);
        });
    pine(c, {0.14f, 0.6f}, 0.28f, rgb(0.12f, 0.38f, 0.2f));
}

void stream(Canvas& c) {
    gradient(c, 0.0f, 0.22f, {0.45f, 0.7f, 0.95f}, {0.8f, 0.9f, 1.0f});
    c.fill([](glm::vec2 p) { return 0.22f - p.y; }, rgb(0.36f, 0.64f, 0.27f));
    // Measures sideways from a winding centre line; the max with 0.22 - p.y cuts the river off at
    // the horizon. The half width grows from about 0.054 there to 0.14 at the bottom edge.
    const auto river = [](glm::vec2 p, float extra) {
        const float middle = 0.5f + 0.16f * std::sin(p.y * kTau * 1.1f);
        const float half = 0.03f + 0.11f * p.y;  // wider as it comes closer
        return std::max(std::fabs(p.x - middle) - half - extra, 0.22f - p.y);
    };
    // The bank is the same river widened by 0.03 on each side, so it follows the bends, and the
    // water drawn over it leaves just that strip. Both lambdas hold river by reference, so they
    // must not outlive this function.
    c.fill([&](glm::vec2 p) { return river(p, 0.03f); }, rgb(0.84f, 0.76f, 0.55f));
    c.fill([&](glm::vec2 p) { return river(p, 0.0f); },
           [](glm::vec2 p) {
               // Only the crests of the sine, above 0.85, give streaks, about 14 down the full
               // height. The inner sine shifts them by up to 2 radians across x, which makes them
               // wavy.
               const float streak =
                   smoothstep(0.85f, 1.0f, std::sin(p.y * 90.0f + std::sin(p.x * 30.0f) * 2.0f));
               return glm::vec4(glm::mix(glm::vec3(0.2f, 0.5f, 0.82f),
                                         glm::vec3(0.75f, 0.88f, 1.0f), 0.6f * streak),
                                1.0f);
           });
    c.fill(
        [](glm::vec2 p) {
            // The min joins three ellipses into one shape, so one fill paints them all. The first
            // sits at the water's right edge, the other two on the grass.
            return std::min({ellipse(p, {0.42f, 0.62f}, {0.04f, 0.025f}),
                             ellipse(p, {0.62f, 0.8f}, {0.05f, 0.03f}),
                             ellipse(p, {0.2f, 0.5f}, {0.05f, 0.03f})});
        },
        rgb(0.55f, 0.55f, 0.55f));
}

void boatScene(Canvas& c) {
    gradient(c, 0.0f, 0.48f, {0.42f, 0.68f, 0.95f}, {0.85f, 0.92f, 1.0f});
    gradient(c, 0.48f, 1.0f, {0.25f, 0.55f, 0.8f}, {0.08f, 0.3f, 0.55f});
    c.fill(
        [](glm::vec2 p) {
            // Keeps thin slanted lines where the sine is near zero, and the max limits them to y
            // beyond 0.52. Going straight down, they repeat every pi / 60, about 0.052.
            return std::max(std::fabs(std::sin(p.x * 28.0f + p.y * 60.0f)) - 0.15f, 0.52f - p.y) +
                   0.0f;
        },
        glm::vec4(0.8f, 0.92f, 1.0f, 0.25f));
    const std::vector<glm::vec2> hull = {{0.2f, 0.6f}, {0.82f, 0.6f}, {0.7f, 0.72f}, {0.3f, 0.72f}};
    c.fill([&](glm::vec2 p) { return polygon(p, hull); }, rgb(0.55f, 0.32f, 0.16f));
    c.fill(
        [](glm::vec2 p) {
            // Centre 0.51 and half width 0.31 span x from 0.2 to 0.82, exactly the top edge of the
            // hull; move the two together.
            return roundedBox(p, {0.51f, 0.6f}, {0.31f, 0.015f}, 0.01f);
        },
        rgb(0.72f, 0.5f, 0.28f));
    c.fill(
        [](glm::vec2 p) {
            return roundedBox(p, {0.45f, 0.52f}, {0.045f, 0.07f}, 0.02f);
        },
        rgb(0.9f, 0.45f, 0.12f));
    c.fill([](glm::vec2 p) { return circle(p, {0.45f, 0.42f}, 0.04f); }, rgb(0.93f, 0.76f, 0.62f));
    c.fill(
        [](glm::vec2 p) {
            return detail::segment(p, {0.48f, 0.5f}, {0.8f, 0.22f}, 0.008f);
        },
        rgb(0.15f, 0.15f, 0.18f));
    c.fill(
        [](glm::vec2 p) {
            const float x = p.x - 0.8f;  // the line sags down to the water
            // The line's half thickness is 0.003, measured vertically, and the outer max cuts it
            // to x from 0.8 to 0.9. At x = 0 the curve gives y = 0.22, the rod's tip, so a moved
            // rod needs these constants moved too.
            return std::max(std::fabs(p.y - (0.22f + 0.6f * x * x + 0.45f * x)) - 0.003f,
                            std::max(0.8f - p.x, p.x - 0.9f));
        },
        rgb(0.95f, 0.95f, 0.95f));
}

void snowScene(Canvas& c) {
    gradient(c, 0.0f, 0.55f, {0.62f, 0.68f, 0.78f}, {0.88f, 0.9f, 0.95f});
    c.fill([](glm::vec2 p) { return (0.52f - 0.04f * std::sin(p.x * 7.0f)) - p.y; },
           rgb(0.84f, 0.88f, 0.95f));
    c.fill([](glm::vec2 p) { return 0.6f - p.y; }, rgb(0.96f, 0.97f, 1.0f));
    c.fill(
        [](glm::vec2 p) {
            return ellipse(p, {0.58f, 0.77f}, {0.17f, 0.07f});
        },
        rgb(0.62f, 0.8f, 0.92f));
    c.fill(
        [](glm::vec2 p) {
            return ellipse(p, {0.58f, 0.775f}, {0.12f, 0.045f});
        },
        rgb(0.06f, 0.2f, 0.38f));
    pine(c, {0.2f, 0.72f}, 0.4f, rgb(0.1f, 0.32f, 0.22f), true);
    // The fixed seed gives the same flakes on each call. They come last so that some fall in front
    // of the tree.
    detail::Rng rng(7);
    for (int k = 0; k < 24; ++k) {
        const glm::vec2 at(rng.uniform(), rng.range(0.0f, 0.7f));
        const float r = rng.range(0.006f, 0.014f);
        c.fill([at, r](glm::vec2 p) { return circle(p, at, r); }, rgb(1, 1, 1));
    }
}

void forest(Canvas& c) {
    gradient(c, 0.0f, 0.6f, {0.55f, 0.75f, 0.9f}, {0.85f, 0.92f, 0.9f});
    c.fill([](glm::vec2 p) { return 0.78f - p.y; }, rgb(0.25f, 0.45f, 0.2f));
    c.fill(
        [](glm::vec2 p) {
            return ellipse(p, {0.62f, 0.88f}, {0.22f, 0.06f});
        },
        rgb(0.2f, 0.45f, 0.7f));
    const glm::vec4 rows[3] = {rgb(0.35f, 0.55f, 0.45f), rgb(0.18f, 0.42f, 0.26f),
                               rgb(0.08f, 0.28f, 0.14f)};
    detail::Rng rng(5);
    // Rows go from far to near, so nearer trees cover farther ones: five pale trees of size 0.32
    // standing at y = 0.55, then four, then three dark ones of size 0.56 at y = 0.81.
    for (int row = 0; row < 3; ++row) {
        const int count = 5 - row;
        for (int k = 0; k < count; ++k) {
            // Each tree stands in the middle of its equal share of the width, then shifts by up to
            // 0.05. The three front trees start from x = 0.167, 0.5 and 0.833.
            const float x = (k + 0.5f) / count + rng.range(-0.05f, 0.05f);
            pine(c, {x, 0.55f + 0.13f * row}, 0.32f + 0.12f * row, rows[row]);
        }
    }
}

void clock(Canvas& c) {
    c.shade([](glm::vec2 p) {
        const float d = glm::length(p - glm::vec2(0.5f));
        // The farthest corner is about 0.707 from the centre, so d * 1.4 stays just under 1 and
        // the mix never runs past its second colour.
        return glm::vec4(
            glm::mix(glm::vec3(1.0f, 0.72f, 0.3f), glm::vec3(0.9f, 0.42f, 0.15f), d * 1.4f), 1.0f);
    });
    const glm::vec2 m(0.5f);
    c.fill([m](glm::vec2 p) { return circle(p, m, 0.38f); }, rgb(0.2f, 0.22f, 0.28f));
    c.fill([m](glm::vec2 p) { return circle(p, m, 0.34f); }, rgb(0.98f, 0.97f, 0.94f));
    for (int k = 0; k < 12; ++k) {
        const float a = kTau * k / 12.0f;
        // With y growing downward, the minus sign puts k = 0 at the top and k = 3 at the right, so
        // the marks run clockwise. Every third mark is twice as long.
        const glm::vec2 dir(std::sin(a), -std::cos(a));
        const float len = k % 3 == 0 ? 0.06f : 0.03f;
        c.fill(
            [=](glm::vec2 p) {
                return detail::segment(p, m + dir * 0.3f, m + dir * (0.3f - len), 0.012f);
            },
            rgb(0.2f, 0.22f, 0.28f));
    }
    // The hands are fixed offsets from the centre: this one points to about ten, the next to about
    // six minutes past. The hub is filled last to cover where they meet.
    c.fill([m](glm::vec2 p) { return detail::segment(p, m, m + glm::vec2(-0.15f, -0.09f), 0.02f); },
           rgb(0.15f, 0.15f, 0.2f));
    c.fill([m](glm::vec2 p) { return detail::segment(p, m, m + glm::vec2(0.16f, -0.2f), 0.013f); },
           rgb(0.15f, 0.15f, 0.2f));
    c.fill([m](glm::vec2 p) { return detail::segment(p, m, m + glm::vec2(0.0f, 0.25f), 0.006f); },
           rgb(0.85f, 0.15f, 0.1f));
    c.fill([m](glm::vec2 p) { return circle(p, m, 0.03f); }, rgb(0.85f, 0.15f, 0.1f));
}

}  // namespace

TextureData modePicture(ModePicture mode, int size) {
    // At least one pixel keeps the canvas from being empty. The scale passed next equals the size,
    // so the scenes can use coordinates from 0 to 1 at any resolution.
    size = std::max(size, 1);
    Canvas c(size, size, static_cast<float>(size));
    // There is no default, so a value without a case paints nothing; a new mode needs its case
    // here.
    switch (mode) {
        case ModePicture::Lake:
            lake(c);
            break;
        case ModePicture::Stream:
            stream(c);
            break;
        case ModePicture::Boat:
            boatScene(c);
            break;
        case ModePicture::Snow:
            snowScene(c);
            break;
        case ModePicture::Forest:
            forest(c);
            break;
        case ModePicture::Clock:
            clock(c);
            break;
    }
    // Rounded corners, like a card.
    c.mask([](glm::vec2 p) { return roundedBox(p, glm::vec2(0.5f), glm::vec2(0.5f), 0.1f); });
    return c.texture();
}

namespace {

// The leaping fish: a tilted oval body and a forked tail, in silhouette.
float leapingFish(glm::vec2 p) {
    const glm::vec2 at(0.78f, 0.42f);
    const float a = -0.6f;
    const glm::vec2 d = p - at;
    // Turns the point into the fish's own frame, where the body lies along x and the tail at
    // negative x. In the picture that axis slopes down to the right by 0.6 radians, so the tail's
    // notch at (-0.16, 0) lands near (0.65, 0.33).
    const glm::vec2 q(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
    const std::vector<glm::vec2> tail = {
        {-0.1f, 0.0f}, {-0.19f, -0.06f}, {-0.16f, 0.0f}, {-0.19f, 0.06f}};
    const std::vector<glm::vec2> fin = {{-0.02f, -0.035f}, {0.04f, -0.035f}, {-0.03f, -0.08f}};
    return std::min({ellipse(q, {0, 0}, {0.12f, 0.04f}), polygon(q, tail), polygon(q, fin)});
}

}  // namespace

TextureData titleCard(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Canvas c(width, height, static_cast<float>(height));
    // One unit is the picture's height, so the default 512 by 256 gives w = 2. Only the sun, the
    // right-hand pine and the vignette follow w; the fish, rod, line and splash keep fixed places
    // and need a wide enough picture.
    const float w = static_cast<float>(width) / static_cast<float>(height);  // canvas units wide
    const float horizon = 0.62f;
    c.shade([horizon](glm::vec2 p) {
        const float t = smoothstep(0.0f, horizon, p.y);
        glm::vec3 col = glm::mix(glm::vec3(0.24f, 0.18f, 0.45f), glm::vec3(0.95f, 0.5f, 0.32f), t);
        col = glm::mix(col, glm::vec3(1.0f, 0.82f, 0.48f), smoothstep(0.4f, horizon, p.y));
        return glm::vec4(col, 1.0f);
    });
    const glm::vec2 sun(0.68f * w, 0.52f);
    // The halo's opacity falls evenly from 0.35 at the centre to 0 at radius 0.2, so it ends
    // without a visible rim. Hills and water come later and cover its lower part.
    c.fill([sun](glm::vec2 p) { return circle(p, sun, 0.2f); },
           [sun](glm::vec2 p) {
               return glm::vec4(1.0f, 0.9f, 0.6f, 0.35f * (1.0f - glm::length(p - sun) / 0.2f));
           });
    c.fill([sun](glm::vec2 p) { return circle(p, sun, 0.1f); }, rgb(1.0f, 0.93f, 0.65f));
    c.fill(
        [horizon](glm::vec2 p) {
            return (horizon - 0.04f - 0.03f * std::sin(p.x * 5.0f) -
                    0.02f * std::sin(p.x * 13.0f + 1.0f)) -
                   p.y;
        },
        rgb(0.42f, 0.24f, 0.38f));
    c.fill([horizon](glm::vec2 p) { return horizon - p.y; },
           [horizon, sun](glm::vec2 p) {
               const float t = smoothstep(horizon, 1.0f, p.y);
               glm::vec3 col =
                   glm::mix(glm::vec3(0.9f, 0.55f, 0.4f), glm::vec3(0.18f, 0.12f, 0.3f), t);
               const float glitter =
                   smoothstep(0.6f, 1.0f, std::sin(p.y * 140.0f + std::sin(p.x * 23.0f) * 3.0f));
               // Limits the glitter to a column under the sun: full within 0.03 of its x, gone at
               // 0.12 by the horizon and at 0.22 by the bottom edge, so the reflection widens
               // towards the viewer.
               const float nearSun =
                   1.0f - smoothstep(0.03f, 0.12f + 0.1f * t, std::fabs(p.x - sun.x));
               col = glm::mix(col, glm::vec3(1.0f, 0.9f, 0.6f), 0.8f * glitter * nearSun);
               return glm::vec4(col, 1.0f);
           });
    const glm::vec4 dark = rgb(0.12f, 0.07f, 0.16f);
    for (float x : {0.05f, 0.16f, 0.27f}) pine(c, {x, horizon + 0.02f}, 0.45f + 0.2f * x, dark);
    pine(c, {w - 0.1f, horizon + 0.02f}, 0.5f, dark);
    c.fill(leapingFish, dark);
    c.fill(
        [](glm::vec2 p) {
            // The absolute value turns the filled ellipse into its outline, and subtracting 0.006
            // gives that outline its thickness: a ripple ring on the water.
            return std::fabs(ellipse(p, {0.66f, 0.72f}, {0.12f, 0.025f})) - 0.006f;
        },
        glm::vec4(1.0f, 0.9f, 0.75f, 0.7f));
    detail::Rng rng(3);
    for (int k = 0; k < 7; ++k) {
        const glm::vec2 at(rng.range(0.6f, 0.76f), rng.range(0.5f, 0.68f));
        const float r = rng.range(0.006f, 0.012f);
        c.fill([at, r](glm::vec2 p) { return circle(p, at, r); },
               glm::vec4(1.0f, 0.92f, 0.8f, 0.9f));
    }
    // The rod from the bottom corner and its line, sagging to the fish.
    c.fill(
        [](glm::vec2 p) {
            // Starts at y = 1.05, below the picture, so the lower end of the rod is cut off by the
            // edge.
            return detail::segment(p, {0.0f, 1.05f}, {0.42f, 0.3f}, 0.008f);
        },
        dark);
    c.fill(
        [](glm::vec2 p) {
            const float t = std::clamp((p.x - 0.42f) / 0.3f, 0.0f, 1.0f);
            // A straight run from the rod's tip at (0.42, 0.3) to (0.72, 0.36), plus a sag that is
            // zero at both ends. Halfway, y is 0.33 + 0.08 = 0.41.
            const float y = 0.3f + (0.36f - 0.3f) * t + 0.08f * std::sin(3.14159f * t);
            return std::max(std::fabs(p.y - y) - 0.0025f, std::max(0.42f - p.x, p.x - 0.72f));
        },
        glm::vec4(1.0f, 0.95f, 0.85f, 0.8f));
    c.shade([w](glm::vec2 p) {  // vignette
        // Scales both axes to run from -1 to 1, so the darkening fits any aspect ratio. Opacity is
        // 0 within 0.6 of the centre, about 0.15 at the middle of an edge and 0.34 in the corners;
        // being last, it tints everything painted before.
        const glm::vec2 d((p.x / w - 0.5f) * 2.0f, (p.y - 0.5f) * 2.0f);
        return glm::vec4(0.0f, 0.0f, 0.0f, 0.35f * smoothstep(0.6f, 1.5f, glm::length(d)));
    });
    return c.texture();
}

}  // namespace tl
