// The size of a window's GL drawable as the display server holds it. SDL reports the
// size it asked for; without a window manager a full-screen request can leave the
// real window as it was, and only the server knows.
#pragma once

#include <optional>

#include "platform/core/math.h"

struct SDL_Window;

namespace tl::detail {

/// Pixels of the window's drawable, its GL context current; empty where it cannot be
/// asked (not X11 with GLX: EGL, Wayland, the offscreen driver).
std::optional<Vec2> ReadBackDrawableSize(SDL_Window* window);

}  // namespace tl::detail
