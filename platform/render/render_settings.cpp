/*
 * Finds or makes the settings that apply to the active scene, and keeps each enabled
 * RenderSettings listed in the engine's RenderWorld. current() looks in that list first and builds
 * an object only when no entry fits; the new component then joins the list through its own
 * OnEnable.
 */
#include "platform/render/render_settings.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/render/render_world.h"

namespace tl {

RenderSettings& RenderSettings::current(Engine& engine) {
    RenderSettings* found = engine.service<RenderWorld>().settings();
    const Scene* active = engine.scenes.activeScene();
    // settings() may fall back to another scene's entry, so the scene is compared here; otherwise
    // a caller's change would land on the wrong scene.
    if (found && (!active || &found->gameObject().scene() == active)) return *found;
    GameObject* go = engine.CreateObject("RenderSettings");
    // Registers itself when enabled, which is at once in a live scene.
    return *go->AddComponent<RenderSettings>();
}

void RenderSettings::OnEnable() {
    engine().service<RenderWorld>().add(this);
}

void RenderSettings::OnDisable() {
    if (auto* world = engine().findService<RenderWorld>()) world->remove(this);
}

TL_REGISTER_AS(RenderSettings, "RenderSettings") {
    c.field("skybox", &RenderSettings::skybox);
    c.field("ambientLight", &RenderSettings::ambientLight);
    c.field("fog", &RenderSettings::fog);
    c.field("fogColor", &RenderSettings::fogColor);
    c.field("fogDensity", &RenderSettings::fogDensity);
    c.field("waterLevel", &RenderSettings::waterLevel);
    c.field("underwaterColor", &RenderSettings::underwaterColor);
    c.field("underwaterFade", &RenderSettings::underwaterFade);
}

}  // namespace tl
