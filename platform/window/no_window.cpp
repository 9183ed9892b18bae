// The window of a build without a display (the Node build): there is none to open,
// so the game runs only headless there and no Window object ever exists.
#include "platform/window/window.h"

#include "platform/render/gl_renderer.h"

namespace tl {

struct Window::Impl {};

Window::Window(Engine& engine) : engine_(engine) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(Engine&, std::string& error) {
    error = "no display in this build: run with --headless";
    return nullptr;
}

// Nothing can call these without a window; they exist for the one program that
// links every backend's interface.
bool Window::pump() {
    return false;
}
float Window::frameDelta() {
    return 0;
}
void Window::present() {}
bool Window::screenshot(const std::filesystem::path&) {
    return false;
}
Vec2 Window::pixelsPerPoint() const {
    return Vec2(1.0f);
}

}  // namespace tl
