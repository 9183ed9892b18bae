// The canvases that are switched on, so that finding the interface each frame
// does not mean walking every object of every scene (fish, scenery, ripples).
#pragma once

#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/object.h"

namespace tl {

class Canvas;
class Engine;

class CanvasRegistry : public EngineSystem {
public:
    explicit CanvasRegistry(Engine&) {}

    void add(Canvas* canvas);
    void remove(const Canvas* canvas);
    // Canvases on now, in the order they were switched on (some may have gone).
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace tl
