// Key names as the game asks for them: "space", "escape", "w", "left", "return",
// "left shift", "f1"; a phone's back key reads as "escape".
#pragma once

#include <SDL.h>

#include <string>

namespace tl::detail {

/// Empty for keys with no name.
std::string KeyName(SDL_Keycode key);
/// "mouse 0" (left), "mouse 1" (right), "mouse 2" (middle), "mouse N" beyond.
std::string MouseButtonName(uint8_t sdlButton);

}  // namespace tl::detail
