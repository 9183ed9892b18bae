// The interface as it is drawn this frame: every active element under every root
// canvas, back to front (canvases by sortOrder, then the hierarchy depth first).
// Drawing walks it forwards and pointer hit tests walk it backwards, so both
// always agree on what is on top.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_layout.h"

namespace tl {

class Canvas;
class Engine;
class GameObject;

struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    UiPlacement placement;
    // Opacity from enclosing buttons that cannot be pressed (their labels dim too).
    float inheritedAlpha = 1.0f;
};

std::vector<Canvas*> RootCanvases(const Engine& engine);
std::vector<UiNode> CollectUiNodes(const Engine& engine, Vec2 screenPixels);

}  // namespace tl
