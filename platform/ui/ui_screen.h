// The window the interface is laid out for: its size in pixels (the window backend
// sets it; headless runs lay out on the settings' "window.width" by "window.height",
// 1280x720 by default) and the player's interface
// scale, 0.75 to 1.5 times the normal size. The scale starts at the one the player last
// chose (kept in the save under "ui.scale"), else at the setting "ui.scale".
#pragma once

#include "platform/core/engine_system.h"
#include "platform/core/math.h"

namespace tl {

class Engine;

class UiScreen : public EngineSystem {
public:
    static constexpr float kMinScale = 0.75f;
    static constexpr float kMaxScale = 1.5f;
    static constexpr int kMinSide = 64;                   // pixels, as the smallest window
    static constexpr const char* kScaleKey = "ui.scale";  // in the settings and the save

    explicit UiScreen(Engine& engine);

    Vec2 size{1280.0f, 720.0f};

    float scale() const { return scale_; }
    /// Clamped to the range; with `remember`, also written to the save.
    void setScale(float scale, bool remember = true);

    /// Window pixels along the top edge that the interface keeps clear (the advert
    /// banner's strip while one shows). Canvases that respect it lay out below it.
    float reservedTop() const { return reservedTop_; }
    void setReservedTop(float pixels);

private:
    Engine& engine_;
    float scale_ = 1.0f;
    float reservedTop_ = 0.0f;
};

}  // namespace tl
