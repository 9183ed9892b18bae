#include "platform/window/detail/drawable_readback.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Kept apart: the GLX header brings in Xlib and its macros.
#include <epoxy/glx.h>

namespace tl::detail {

std::optional<Vec2> ReadBackDrawableSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    // The display first: GLX asked with none would crash.
    if (!info.info.x11.display || !epoxy_has_glx(info.info.x11.display)) return std::nullopt;
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!drawable || drawable != info.info.x11.window) return std::nullopt;
    unsigned int w = 0, h = 0;
    glXQueryDrawable(info.info.x11.display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(info.info.x11.display, drawable, GLX_HEIGHT, &h);
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace tl::detail
