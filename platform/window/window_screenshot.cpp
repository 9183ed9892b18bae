// The screenshot of both windows that draw (the desktop's and the page's): the
// renderer draws the frame again into the back buffer and reads it before anything
// is shown, so the picture is the frame whatever the compositor has done with it.
#include <string>

#include "platform/core/engine.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png.h"
#include "platform/window/window.h"

namespace tl {

bool Window::screenshot(const std::filesystem::path& file, std::string& error) {
    const Vec2 size = drawableSize();
    renderer_->render(static_cast<int>(size.x), static_cast<int>(size.y));
    TextureData image;
    if (!renderer_->readPixels(image)) {
        error = file.string() + ": nothing was drawn";
        return false;
    }
    return WritePng(file, image, error);
}

bool Window::screenshot(const std::filesystem::path& file) {
    std::string error;
    if (screenshot(file, error)) return true;
    engine_.log().error("screenshot: " + error);
    return false;
}

}  // namespace tl
