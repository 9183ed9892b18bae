// The game's window: a GL context with the GL renderer, input and pointer events, focus
// and quit, full screen, frame timing and screenshots. Each backend's source defines
// the class with its own Impl: SDL2 with OpenGL 3.3 core on the desktop, the HTML5
// canvas with WebGL2 in a page, none in the Node build (Create says there is no
// display); the build links exactly one.
//
// Per frame:  win->pump();  engine.frame(win->frameDelta());  win->present();
// present() draws the frame (after every service's end-of-frame work, so the
// interface overlay is complete) and shows it. screenshot() draws the current state
// again and writes it; call it between frames, before or after present().
//
// Settings: "window.width", "window.height" (points), "window.fullscreen",
// "window.vsync", "input.lookScale" (axis units per pixel of look drag, default 0.1),
// "input.stickLook", "input.key.<action>" (see InputBindings) and "input.rumble" (the
// opened controllers rumble through Haptics). The Fullscreen action (F11) toggles full
// screen. Pointer events go to the interface's UiEventSystem unless
// setPointerSink() says otherwise; the window keeps UiScreen's size at the drawable size.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/pointer_sink.h"

namespace tl {

class Engine;
class GlRenderer;

class Window {
public:
    /// Null with `error` set when there is no display ("no display: run with --headless
    /// or set DISPLAY ...") or no usable GL 3.3 context.
    static std::unique_ptr<Window> Create(Engine& engine, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles pending events: input, pointers, focus (engine.setFocus), resizing and
    /// quit (engine.quit). False once the engine was asked to quit.
    bool pump();
    /// Real seconds since the previous call (1/60 on the first).
    float frameDelta();
    /// Draws the frame and shows it.
    void present();
    /// Draws the current frame and writes it as PNG; false (and an error line in the log)
    /// when it cannot.
    bool screenshot(const std::filesystem::path& file);
    bool screenshot(const std::filesystem::path& file, std::string& error);

    void setPointerSink(PointerSink sink);
    void setFullscreen(bool on);
    bool fullscreen() const;
    /// Drawable size in pixels (more than the window's points on high-DPI screens).
    Vec2 drawableSize() const;
    /// Drawable pixels per point of the window (its size in points, as the system gives it).
    Vec2 pixelsPerPoint() const;
    GlRenderer& renderer();

private:
    struct Impl;
    explicit Window(Engine& engine);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tl
