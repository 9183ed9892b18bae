/*
 * Checks after each frame's updates which camera is the main one and, when it is a new one, moves
 * this object under it.
 */
#include "game/fishing/catch_view.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"

TL_REGISTER_COMPONENT(CatchView) {
    c.field("offset", &CatchView::offset);
}

void CatchView::LateUpdate() {
    follow();
}

void CatchView::follow() {
    auto* world = engine().findService<tl::RenderWorld>();
    tl::Camera* camera = world ? world->mainCamera() : nullptr;
    // Once under the right camera nothing is written again, so a later change to offset shows only
    // after a change of camera.
    if (!camera || transform().parent() == &camera->transform()) return;
    transform().SetParent(&camera->transform(), false);
    transform().setLocalPosition(offset);
    transform().setLocalRotation(tl::Quat(1, 0, 0, 0));
}
