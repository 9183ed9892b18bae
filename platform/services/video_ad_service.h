// Our own local video-ad service: initialised with a game id (and test mode), it
// loads and shows rewarded videos by placement name. A shown video covers the game
// (AdOverlay) and pauses it; it completes after "video.seconds" or is skipped. How it
// behaves is set by the "video." settings (ServiceSettings); the placements it knows
// are "video.placements". Every callback runs on the main loop, from tickAlways.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/services/event_queue.h"
#include "platform/services/service_settings.h"
#include "platform/services/video_ad_listener.h"

namespace tl {

class Engine;

class VideoAdService : public EngineSystem {
public:
    explicit VideoAdService(Engine& engine);

    void initialize(std::string gameId, bool testMode, VideoAdListener listener);
    bool isInitialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }

    void load(const std::string& placement, VideoAdListener listener);
    void show(const std::string& placement, VideoAdListener listener);
    /// Loaded and not shown since.
    bool isReady(const std::string& placement) const;
    bool knowsPlacement(const std::string& placement) const;

    /// The service's own banner; the game never shows one, but asks it to hide.
    void hideBanner() { bannerShown_ = false; }
    bool bannerShown() const { return bannerShown_; }

    const ServiceSettings& behaviour() const { return behaviour_; }
    float videoSeconds() const { return videoSeconds_; }
    void tickAlways(float realDt) override;

private:
    struct Placement {
        bool ready = false;
        uint64_t generation = 0;
    };

    Engine& engine_;
    ServiceSettings behaviour_;
    FillGate fill_;
    EventQueue events_;
    std::vector<std::string> known_;
    std::map<std::string, Placement> placements_;
    float videoSeconds_ = 5.0f;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    bool bannerShown_ = false;
};

}  // namespace tl
