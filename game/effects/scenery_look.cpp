/*
 * Copies its three values into the engine's current render settings each time it is enabled;
 * nothing here puts the old values back, so they stay until something else writes them.
 */
#include "game/effects/scenery_look.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/render/render_settings.h"

TL_REGISTER_COMPONENT(SceneryLook) {
    c.field("ambientLight", &SceneryLook::ambientLight);
    c.field("fogColor", &SceneryLook::fogColor);
    c.field("fogDensity", &SceneryLook::fogDensity);
}

void SceneryLook::OnEnable() {
    tl::RenderSettings& settings = tl::RenderSettings::current(engine());
    settings.ambientLight = ambientLight;
    settings.fogColor = fogColor;
    settings.fogDensity = fogDensity;
}
