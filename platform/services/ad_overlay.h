// What the local adverts look like: a banner strip at the top of the window and one
// full-screen advert at a time over the game. A full-screen advert pauses the game
// (Engine::PauseAdvert) while it shows, as a phone does when an advert covers the
// app; it runs on the real time of each loop iteration, so it advances while no game
// frame does. The banner pauses nothing; while it shows, the game's canvases lay out
// below its strip (UiScreen::reservedTop).
//
// An interstitial can be closed once it has shown for its locked time; in headless
// runs (or with closesItself) it closes by itself then. A rewarded advert counts down
// and completes by itself; a skip ends it early without the reward.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine_system.h"

namespace tl {

class AdOverlayView;
class Engine;

class AdOverlay : public EngineSystem {
public:
    enum class Kind { Interstitial, Rewarded };
    enum class End { Closed, Completed, Skipped };

    struct FullScreen {
        Kind kind = Kind::Interstitial;
        std::string caption;        ///< the advert's own line
        float seconds = 2.0f;       ///< interstitial: locked this long; rewarded: its length
        bool closesItself = false;  ///< interstitial: closes as soon as it unlocks
        float skipAfter = -1.0f;    ///< rewarded: skipped after this long; below 0: never
        std::function<void(End)> onEnd;
        std::function<void()> onClick;  ///< the player tapped the advert itself
    };

    /// When a setting asks for rewarded adverts to be skipped, this is when.
    static constexpr float kAutoSkipSeconds = 1.0f;

    explicit AdOverlay(Engine& engine);
    ~AdOverlay() override;

    /// False when a full-screen advert is already showing.
    bool show(FullScreen ad);
    bool showing() const { return current_.has_value(); }
    Kind kind() const;
    float elapsed() const { return elapsed_; }
    /// Whole seconds until the interstitial unlocks or the rewarded advert completes.
    int secondsLeft() const;
    bool closable() const;
    /// The player's close: only an unlocked interstitial.
    bool close();
    /// The player's skip: only a rewarded advert.
    bool skip();
    void click();

    /// One banner at a time; the owner is whoever may hide it again.
    void showBanner(const void* owner, std::string caption, std::function<void()> onClick);
    void hideBanner(const void* owner);
    bool bannerShown() const { return bannerOwner_ != nullptr; }
    const std::string& bannerCaption() const { return bannerCaption_; }
    void clickBanner();

    /// The interface objects, once something has shown (null before).
    const AdOverlayView* view() const { return view_.get(); }

    void tickAlways(float realDt) override;

private:
    void finish(End end);
    void refresh();
    // While the banner shows, the window's other canvases lay out below it.
    void reserveBannerStrip();

    Engine& engine_;
    std::optional<FullScreen> current_;
    float elapsed_ = 0;
    const void* bannerOwner_ = nullptr;
    std::string bannerCaption_;
    std::function<void()> bannerClick_;
    std::unique_ptr<AdOverlayView> view_;
};

}  // namespace tl
