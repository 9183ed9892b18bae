/*
 * Translates a label's settings from canvas units into the pixel options the text layout works
 * with, and registers the label's fields by name.
 */
#include "platform/ui/text.h"

#include "platform/core/registry.h"

namespace tl {

TextLayoutOptions LayoutOptionsOf(const Text& text, float unit) {
    TextLayoutOptions o;
    // At 1.5 pixels per unit, font sizes 24 and 10 become 36 and 15; lineSpacing is a factor and
    // stays unscaled.
    o.pixelSize = static_cast<float>(text.fontSize) * unit;
    o.minPixelSize = static_cast<float>(text.minFontSize) * unit;
    o.wrap = text.wrap;
    o.bestFit = text.bestFit;
    o.lineSpacing = text.lineSpacing;
    o.alignment = text.alignment;
    return o;
}

TL_REGISTER_AS(Text, "Text") {
    ReflectGraphicFields(c);
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("fontStyle", &Text::fontStyle);
    c.field("alignment", &Text::alignment);
    c.field("wrap", &Text::wrap);
    c.field("bestFit", &Text::bestFit);
    c.field("minFontSize", &Text::minFontSize);
    c.field("lineSpacing", &Text::lineSpacing);
}

}  // namespace tl
