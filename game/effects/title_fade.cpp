/*
 * Waits for the pointer lock, then lowers alphaness by a quarter per second until it drops below
 * zero and the object is destroyed. fadenow latches, so letting the pointer go later does not stop
 * the fade.
 */
#include "game/effects/title_fade.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/mesh_renderer.h"

TL_REGISTER_COMPONENT(TitleFade) {
    c.field("alphaness", &TitleFade::alphaness);
    c.field("fadenow", &TitleFade::fadenow);
}

void TitleFade::Update() {
    if (!fadenow) {
        fadenow = engine().input.pointerLocked();
        return;
    }
    alphaness -= 0.25f * engine().time.deltaTime;
    const float a = std::min(alphaness, 1.0f);
    if (a < 0) engine().Destroy(&gameObject());
    if (auto* r = gameObject().GetComponent<tl::MeshRenderer>())
        r->material().color = tl::Color(0, 0, 0, a);
}
