// Draws the interface: walks the active canvases back to front and fills the 2D
// draw list the renderer puts over the 3D frame. Buttons tint their target graphic
// (pressed, or dimmed when they cannot be pressed; their labels dim with them).
// Over each button, after its own parts: a cap with the keyboard key that presses it
// (when it has one), and a frame round the button that has the focus.
//
// Every canvas makes sure the service exists; at the end of each frame it marks the
// render world's overlay list out of date, and the list is refilled for the
// window's size (UiScreen) when it is next read, so a window presenting after
// engine.frame() shows this frame's interface. Tests may call build() on a list of
// their own:
//
//     engine.service<UiRenderer>().build(drawList, framebufferPixels);
#pragma once

#include <string>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"

namespace tl {

class Button;
class Engine;
class Image;
class Text;
class UiDrawList;
struct UiNode;
struct UiRect;

class UiRenderer : public EngineSystem {
public:
    // Becomes the painter of the render world's overlay.
    explicit UiRenderer(Engine& engine);

    // Clears the list and draws into it for a window of this size, which also
    // becomes the size pointers are hit-tested against.
    void build(UiDrawList& out, Vec2 screenPixels);
    // For the size already set on UiScreen.
    void build(UiDrawList& out);
    // Marks RenderWorld::ui() out of date (this fills it when it is read).
    void endOfFrame() override;

private:
    void drawAfterButton(UiDrawList& out, const Button& button, const UiNode& node);
    void drawKeyCap(UiDrawList& out, const std::string& cap, const UiNode& node, float alpha);
    void drawImage(UiDrawList& out, const Image& image, const UiNode& node, Color color);
    void drawText(UiDrawList& out, const Text& text, const UiNode& node, Color color);
    Engine& engine_;
};

}  // namespace tl
