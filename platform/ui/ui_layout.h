// Turns rect transforms into window pixels. Each element has a local frame whose
// origin is its pivot; a placement maps that frame to pixels (a scale and an
// offset, y flipped), so nested scales compose and a zero scale collapses the
// element and everything in it.
//
// The player's interface scale (UiScreen) multiplies the canvas scale. Above 1, a
// fixed-size element that would no longer fit the window gives back as much of that
// growth as it needs to fit (never shrinking below its normal size), and everything in
// it with it, so panels and their texts stay whole on the screen.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace tl {

class Canvas;
class GameObject;

struct UiPlacement {
    Vec2 origin{0.0f};  // pixel position of the local origin
    Vec2 scale{1.0f};   // pixels per local unit; y is negative (canvas y is up)
    UiRect local;       // the element's rectangle in its local units
    Vec2 screen{0.0f};  // the window, in pixels
    float growth = 1;   // interface scale above 1 that elements here may still give back

    Vec2 toPixels(Vec2 p) const { return origin + scale * p; }
    UiRect pixels() const { return UiRect::FromCorners(toPixels(local.min), toPixels(local.max)); }
    // Pixels per local unit along y, what a font size is multiplied by.
    float unitPixels() const { return std::abs(scale.y); }
};

UiPlacement CanvasPlacement(const Canvas& canvas, Vec2 screenPixels);
// The child laid out inside its parent; an object without a rect transform
// fills its parent.
UiPlacement ChildPlacement(const UiPlacement& parent, const GameObject& child);
// The canvas this object is drawn by (the top-most canvas above it, or its own).
Canvas* RootCanvasOf(const GameObject& go);
// Walks up to the root canvas. Empty when the object is under no canvas.
std::optional<UiPlacement> PlacementOf(const GameObject& go, Vec2 screenPixels);

}  // namespace tl
