// The size of the window the interface is laid out for, in pixels. The window
// backend sets it; headless runs keep the 1280x720 reference size.
#pragma once

#include "platform/core/engine_system.h"
#include "platform/core/math.h"

namespace tl {

class Engine;

class UiScreen : public EngineSystem {
public:
    explicit UiScreen(Engine&) {}
    Vec2 size{1280.0f, 720.0f};
};

}  // namespace tl
