/*
 * Computes the interface scale and keeps the list of enabled canvases. Enabling a canvas creates
 * the services that drawing needs and adds it to CanvasRegistry, whose methods are defined here
 * too; disabling it removes it.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/render_world.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_screen.h"

namespace tl {

float Canvas::scaleFactor(Vec2 screen) const {
    // Sizes of zero or less would break the division or the logarithm, so they give a scale of 1.
    if (!scaleWithScreen || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending the logarithms keeps the result between the two matches for any aspect.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = Clamp01(matchWidthOrHeight);
    // For a 2560x720 window, a 1280x720 reference and a match of 0.5, w is 1 and h is 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m);
}

void Canvas::OnEnable() {
    // Made now, not while the frame loop walks its services.
    Engine& e = engine();
    e.service<UiScreen>();
    e.service<UiFonts>();
    e.service<RenderWorld>();
    e.service<UiRenderer>();
    e.service<CanvasRegistry>().add(this);
}

void Canvas::OnDisable() {
    if (auto* registry = engine().findService<CanvasRegistry>()) registry->remove(this);
}

void CanvasRegistry::add(Canvas* canvas) {
    // Drops dead references and an earlier entry for this canvas, so adding it twice leaves one,
    // at the end.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
    canvases_.emplace_back(canvas);
}

void CanvasRegistry::remove(const Canvas* canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

bool Canvas::isRoot() const {
    // Starts at the parent, and a disabled canvas above does not count.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

TL_REGISTER_AS(Canvas, "Canvas") {
    c.field("referenceResolution", &Canvas::referenceResolution);
    c.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    c.field("scaleWithScreen", &Canvas::scaleWithScreen);
    c.field("sortOrder", &Canvas::sortOrder);
    c.field("safeArea", &Canvas::safeArea);
}

}  // namespace tl
