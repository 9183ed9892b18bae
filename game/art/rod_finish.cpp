// Rod finishes. u runs around the blank, so every pattern repeats across u; most repeat
// along v too so they can be tiled on a swatch.
#include "game/art/rod_finish.h"

#include <algorithm>
#include <cmath>

#include "platform/content/detail/canvas.h"
#include "platform/content/detail/noise.h"
#include "platform/content/detail/rng.h"

namespace tl {
namespace {

using detail::smoothstep;
constexpr float kTau = 6.2831853f;

glm::vec3 carbon(glm::vec2 uv) {
    // Twill: each cell shows a strand running across or along, staggered by one each row.
    const int cx = static_cast<int>(uv.x * 16.0f), cy = static_cast<int>(uv.y * 16.0f);
    const bool across = ((cx + cy) & 3) < 2;
    const float local = across ? uv.y * 16.0f - cy : uv.x * 16.0f - cx;
    const float sheen = std::sin(3.14159f * local);
    return glm::vec3(0.07f, 0.075f, 0.085f) +
           glm::vec3(0.16f, 0.17f, 0.19f) * sheen * (across ? 1.0f : 0.6f);
}

glm::vec3 camo(glm::vec2 uv) {
    glm::vec3 c(0.42f, 0.45f, 0.28f);
    if (detail::tileFbm(uv, {4, 4}, 3, 71) > 0.12f) c = {0.25f, 0.31f, 0.16f};
    if (detail::tileFbm(uv, {4, 4}, 3, 72) > 0.22f) c = {0.55f, 0.47f, 0.31f};
    if (detail::tileFbm(uv, {8, 8}, 2, 73) > 0.3f) c = {0.14f, 0.13f, 0.10f};
    return c;
}

glm::vec3 stripes(glm::vec2 uv) {
    const float s = std::sin(kTau * (2.0f * uv.x + 6.0f * uv.y));
    glm::vec3 c = s > 0.0f ? glm::vec3(0.85f, 0.1f, 0.12f) : glm::vec3(0.97f, 0.96f, 0.94f);
    if (std::fabs(s) < 0.12f) c = {0.08f, 0.12f, 0.35f};  // thin navy edge between bands
    return c;
}

glm::vec3 flames(glm::vec2 uv) {
    // Tongues rising from the bottom row: the lower and the less noisy, the hotter.
    const float rise = 1.0f - uv.y;
    const float heat = rise + 0.35f * detail::tileFbm(uv, {8, 2}, 3, 74);
    if (heat < 0.35f) return {1.0f, 0.92f, 0.35f};
    if (heat < 0.55f) return {1.0f, 0.55f, 0.08f};
    if (heat < 0.7f) return {0.8f, 0.12f, 0.05f};
    return {0.06f, 0.05f, 0.06f};
}

glm::vec3 chrome(glm::vec2 uv) {
    // Bands across u mimic a reflected sky and ground as the blank turns.
    const float a = kTau * uv.x;
    const float sky = smoothstep(-0.2f, 0.9f, std::sin(a));
    const float glint = std::pow(std::max(std::cos(a - 0.6f), 0.0f), 30.0f);
    glm::vec3 c = glm::mix(glm::vec3(0.25f, 0.26f, 0.3f), glm::vec3(0.78f, 0.84f, 0.92f), sky);
    c += glm::vec3(glint) + 0.03f * detail::tileNoise(uv, {2, 16}, 75);
    return glm::min(c, glm::vec3(1.0f));
}

glm::vec3 wood(glm::vec2 uv) {
    const float phase = 9.0f * uv.x + 1.2f * detail::tileFbm(uv, {2, 4}, 3, 76);
    const float line = std::pow(0.5f + 0.5f * std::sin(kTau * phase), 3.0f);
    return glm::mix(glm::vec3(0.78f, 0.52f, 0.26f), glm::vec3(0.52f, 0.3f, 0.12f), line);
}

glm::vec3 checker(glm::vec2 uv) {
    const int cx = static_cast<int>(uv.x * 8.0f), cy = static_cast<int>(uv.y * 8.0f);
    return ((cx + cy) & 1) != 0 ? glm::vec3(0.08f) : glm::vec3(0.95f);
}

}  // namespace

TextureData rodFinish(RodFinish finish, int size) {
    size = std::max(size, 1);
    detail::Canvas c(size, size, static_cast<float>(size));
    c.shade([finish](glm::vec2 uv) {
        switch (finish) {
            case RodFinish::Carbon:
                return glm::vec4(carbon(uv), 1.0f);
            case RodFinish::Camo:
                return glm::vec4(camo(uv), 1.0f);
            case RodFinish::Stripes:
                return glm::vec4(stripes(uv), 1.0f);
            case RodFinish::Flames:
                return glm::vec4(flames(uv), 1.0f);
            case RodFinish::Chrome:
                return glm::vec4(chrome(uv), 1.0f);
            case RodFinish::Wood:
                return glm::vec4(wood(uv), 1.0f);
            case RodFinish::Checker:
                return glm::vec4(checker(uv), 1.0f);
            case RodFinish::Stars:
                return glm::vec4(0.05f, 0.08f, 0.26f, 1.0f);
        }
        return glm::vec4(1.0f);
    });
    if (finish == RodFinish::Stars) {
        detail::Rng rng(77);
        for (int k = 0; k < 10; ++k) {
            const glm::vec2 at(rng.uniform(), rng.uniform());
            const float r = rng.range(0.04f, 0.08f);
            // Drawn again one repeat to each side so stars cross the edges seamlessly.
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const auto star = detail::starPoints(at + glm::vec2(dx, dy), r, 0.45f * r, 5);
                    c.fill([&star](glm::vec2 p) { return detail::polygon(p, star); },
                           glm::vec4(0.98f, 0.95f, 0.8f, 1.0f));
                }
            }
        }
    }
    return c.texture();
}

}  // namespace tl
