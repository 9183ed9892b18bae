// A label drawn with DejaVu Sans. fontSize is the pixel height of a line at the
// reference resolution. With wrap on, lines break at spaces to fit the rectangle's
// width; with bestFit on, the size shrinks (down to minFontSize) until the text fits.
#pragma once

#include <string>

#include "platform/core/text_anchor.h"
#include "platform/ui/font_style.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace tl {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;
    float lineSpacing = 1.0f;
};

// How the text is laid out where one canvas unit is `unitPixels` window pixels.
TextLayoutOptions LayoutOptionsOf(const Text& text, float unitPixels);

}  // namespace tl
