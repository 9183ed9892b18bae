/*
 * Turns a preset name into a new SkyMaterial, taking the gradient colours from the content library
 * and adding sun settings by name. What a branch leaves unset keeps SkyMaterial's defaults, such
 * as the sun colour of "day".
 */
#include "platform/render/detail/sky_presets.h"

#include "platform/content/sky.h"

namespace tl::detail {

namespace {
Color Opaque(const glm::vec3& c) {
    return {c, 1.0f};
}
}  // namespace

std::shared_ptr<SkyMaterial> SkyPreset(const std::string& name) {
    SkyGradient g;
    auto sky = std::make_shared<SkyMaterial>();
    if (name == "day") {
        g = daySky();
        sky->sunDirection = {0.35f, 0.65f, 0.55f};
        sky->sunSize = 2.0f;
    } else if (name == "evening") {
        g = sunsetSky();
        sky->sunDirection = {-0.6f, 0.1f, 0.8f};
        sky->sunColor = {1.0f, 0.86f, 0.58f, 1.0f};
        sky->sunSize = 3.0f;
    } else if (name == "snow") {
        g = overcastSky();
        sky->sunSize = 0.0f;  // overcast: no disc
    } else {
        return nullptr;
    }
    sky->name = "sky:" + name;
    sky->top = Opaque(g.top);
    sky->horizon = Opaque(g.horizon);
    sky->bottom = Opaque(g.bottom);
    // The renderer tests for exactly 2.0f to choose its square-root sky programs.
    sky->exponent = 2.0f;  // the content library's gradient: t = sqrt(|up|)
    return sky;
}

}  // namespace tl::detail
