/*
 * Registers a light with the engine's RenderWorld while it is enabled and derives its direction
 * from the transform.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/render_world.h"

namespace tl {

Vec3 Light::direction() const {
    const Vec3 f = transform().forward();
    const float len = glm::length(f);
    // Dividing a zero-length forward would give NaN, so straight down stands in.
    return len > 0.0f ? f / len : Vec3(0, -1, 0);
}

void Light::OnEnable() {
    engine().service<RenderWorld>().add(this);
}

void Light::OnDisable() {
    if (auto* world = engine().findService<RenderWorld>()) world->remove(this);
}

TL_REGISTER_AS(Light, "Light") {
    c.field("color", &Light::color);
    c.field("intensity", &Light::intensity);
}

}  // namespace tl
