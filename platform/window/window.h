// The game's window (SDL2): an OpenGL 3.3 core context with the GL renderer, input and
// pointer events, focus and quit, full screen, frame timing and screenshots.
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

struct SDL_Window;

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
    /// Full screen on the window's display: the desktop full-screen mode, or, where no
    /// window manager carries that out, a borderless window over the display. Sizes are
    /// read back from the display server after the switch.
    void setFullscreen(bool on);
    bool fullscreen() const;
    /// Drawable size in pixels (more than the window's points on high-DPI screens), as
    /// the display server has it where it can be asked.
    Vec2 drawableSize() const;
    /// Drawable pixels per point of the window (its size in points, as the system gives it).
    Vec2 pixelsPerPoint() const;
    GlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    struct Impl;
    explicit Window(Engine& engine);
    void updateSizes();
    Vec2 measureDrawable() const;
    bool waitForSize();
    void coverDisplay();
    void handleWindowEvent(const void* sdlEvent);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<Impl> impl_;
    uint64_t lastTick_ = 0;
    bool ownsVideo_ = false;
};

}  // namespace tl
