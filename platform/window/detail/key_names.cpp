/*
 * Lower-cases SDL's own key names and numbers the mouse buttons from zero, so keys and buttons
 * share one plain set of names.
 */
#include "platform/window/detail/key_names.h"

#include <cctype>

namespace tl::detail {

std::string KeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return "escape";  // Android's back key
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string MouseButtonName(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return "mouse 0";
        case SDL_BUTTON_RIGHT:
            return "mouse 1";
        case SDL_BUTTON_MIDDLE:
            return "mouse 2";
        default:
            // SDL counts buttons from 1, so its button 4 reads "mouse 3".
            return "mouse " + std::to_string(b - 1);
    }
}

}  // namespace tl::detail
