// The root of an interface tree. Everything below it is laid out at the reference
// resolution and scaled to the window: the scale blends between matching the
// window's width (match 0) and its height (match 1). Canvases draw in sortOrder
// order, later ones over earlier ones; a canvas inside another canvas is an
// ordinary element of it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tl {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // Off: one canvas unit is one window pixel.
    bool scaleWithScreen = true;
    int sortOrder = 0;
    // On: laid out below the strip the window keeps clear at the top (UiScreen's
    // reserved top, the advert banner's place); the scale stays that of the whole window.
    bool safeArea = true;

    // Window pixels per canvas unit for a window of this size.
    float scaleFactor(Vec2 screenPixels) const;
    // True unless a parent object carries an active canvas.
    bool isRoot() const;
    // Makes sure the interface is drawn every frame.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tl
