/*
 * Loads each face on first request and keeps ownership; callers get a plain pointer.
 */
#include "platform/ui/ui_fonts.h"

#include "platform/core/engine.h"

namespace tl {

const Font* UiFonts::get(FontStyle style) {
    int i = style == FontStyle::Bold ? 1 : 0;
    if (!tried_[i]) {
        // Set before loading, so a failed load is not repeated or logged again.
        tried_[i] = true;
        const char* path = i ? kBoldPath : kRegularPath;
        fonts_[i] = Font::Load(path);
        if (!fonts_[i]) engine_.log().error(std::string("cannot load the interface font ") + path);
    }
    if (!fonts_[i] && i == 1) return get(FontStyle::Normal);
    return fonts_[i].get();
}

}  // namespace tl
