#include "platform/ui/ui_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace tl {

UiScreen::UiScreen(Engine& engine) : engine_(engine) {
    // The window's size in points; a window replaces it with its drawable size.
    size = {std::max(engine.settings.getInt("window.width", 1280), kMinSide),
            std::max(engine.settings.getInt("window.height", 720), kMinSide)};
    float s = engine.settings.getFloat(kScaleKey, 1.0f);
    if (engine.prefs.hasKey(kScaleKey)) s = engine.prefs.getFloat(kScaleKey, s);
    setScale(s, false);
}

void UiScreen::setScale(float scale, bool remember) {
    if (!std::isfinite(scale)) scale = 1.0f;
    scale_ = std::clamp(scale, kMinScale, kMaxScale);
    if (remember) engine_.prefs.setFloat(kScaleKey, scale_);
}

void UiScreen::setReservedTop(float pixels) {
    // Never the whole window: a canvas keeps at least a sliver to lay out in.
    const float most = std::max(size.y - kMinSide, 0.0f);
    reservedTop_ = std::isfinite(pixels) ? std::clamp(pixels, 0.0f, most) : 0.0f;
}

}  // namespace tl
