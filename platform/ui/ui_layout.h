// Turns rect transforms into window pixels. Each element has a local frame whose
// origin is its pivot; a placement maps that frame to pixels (a scale and an
// offset, y flipped), so nested scales compose and a zero scale collapses the
// element and everything in it.
//
// The player's interface scale (UiScreen) multiplies the canvas scale. Above 1, a
// canvas grows only as far as the drawing of each of its panels (its children) stays
// on the window, never below its normal size: a row of buttons that spans the screen
// keeps to it, and texts stay in their panels since everything scales as one.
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

    Vec2 toPixels(Vec2 p) const { return origin + scale * p; }
    UiRect pixels() const { return UiRect::FromCorners(toPixels(local.min), toPixels(local.max)); }
    // Pixels per local unit along y, what a font size is multiplied by.
    float unitPixels() const { return std::abs(scale.y); }
};

// The canvas at the player's interface scale, or at a given one.
UiPlacement CanvasPlacement(const Canvas& canvas, Vec2 screenPixels);
UiPlacement CanvasPlacement(const Canvas& canvas, Vec2 screenPixels, float interfaceScale);
// The canvas as it is laid out: at the largest scale up to the player's that keeps
// each of its panels on the window.
UiPlacement FittedCanvasPlacement(const Canvas& canvas, Vec2 screenPixels);
// The child laid out inside its parent; an object without a rect transform
// fills its parent.
UiPlacement ChildPlacement(const UiPlacement& parent, const GameObject& child);
// The canvas this object is drawn by (the top-most canvas above it, or its own).
Canvas* RootCanvasOf(const GameObject& go);
// Walks up to the root canvas. Empty when the object is under no canvas.
std::optional<UiPlacement> PlacementOf(const GameObject& go, Vec2 screenPixels);

}  // namespace tl
