// The size of the game's window, from the settings "window.width" and
// "window.height".
#pragma once

#include "platform/base/log.h"
#include "platform/core/settings.h"
#include "platform/ui/ui_screen.h"

namespace tl {

struct WindowSize {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    // What the video layer opens; past it window creation fails.
    static constexpr int kMin = UiScreen::kMinSide;
    static constexpr int kMax = 16384;

    int width = kDefaultWidth;
    int height = kDefaultHeight;

    /// A setting outside kMin to kMax pixels gets an error line naming it, and its
    /// default is used.
    static WindowSize FromSettings(const Settings& settings, Log& log);
};

}  // namespace tl
