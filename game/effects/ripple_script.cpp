/*
 * Grows and fades a ring at one shared rate per second, so its lifetime and final size both follow
 * from the starting fade. From fade 1 it lasts about 1 second, or 2 when slow, and ends near scale
 * 1 either way.
 */
#include "game/effects/ripple_script.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/mesh_renderer.h"

TL_REGISTER_COMPONENT(rippleScript) {
    c.field("fade", &rippleScript::fade);
    c.field("scaleness", &rippleScript::scaleness);
    c.field("slow", &rippleScript::slow);
    c.field("small", &rippleScript::small);
}

void rippleScript::Start() {
    // A small ring starts half faded, so it lives half as long and ends half as large.
    if (small) fade = 0.5f;
    renderer_ = gameObject().GetComponent<tl::MeshRenderer>();
}

void rippleScript::Update() {
    const float rate = slow ? 0.5f : 1.0f;
    const float dt = engine().time.deltaTime;
    scaleness += tl::Vec3(rate * dt);
    transform().setLocalScale(scaleness);
    fade -= rate * dt;
    // The renderer can be missing; the ring then still grows and expires on time.
    if (tl::MeshRenderer* r = renderer_.get()) r->material().color = tl::Color(1, 1, 1, fade);
    if (fade < 0) engine().Destroy(&gameObject());
}
