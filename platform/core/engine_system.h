// A service attached to an engine (collision world, renderer, audio, adverts) that
// the frame loop calls at fixed points. Services are created on first use with
// engine.service<T>() and live as long as the engine.
#pragma once

namespace tl {

class Engine;
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After each fixed step's component calls: collision bookkeeping, triggers.
    virtual void afterFixedStep() {}
    // After late update: draw, mix.
    virtual void endOfFrame() {}
    // Every loop iteration, even while the application is paused (advert overlays).
    virtual void tickAlways(float /*realDt*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onSceneUnloaded(Scene&) {}
};

}  // namespace tl
