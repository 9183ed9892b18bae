// Our own local advertising service: banners, interstitials and rewarded adverts by
// unit id, behind the same kind of interface a phone's ad network offers. Adverts
// are drawn by the AdOverlay; how loads and shows go is set by the "ads." settings
// (ServiceSettings, plus "ads.closeAfter", "ads.autoClose", "ads.rewardedSeconds",
// "ads.rewardType", "ads.rewardAmount"). Every event reaches its handler on the
// main loop, from tickAlways, which also runs while the game is paused.
//
//     auto& ads = engine.service<AdvertisingService>();
//     ads.initialize([&] { auto i = ads.createInterstitial(id); i->loadAd({}); });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine_system.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/banner_view.h"
#include "platform/services/event_queue.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/rewarded_ad.h"
#include "platform/services/service_settings.h"

namespace tl {

class Engine;

class AdvertisingService : public EngineSystem {
public:
    /// The local service's own sample unit ids; adverts under them say they are tests.
    static constexpr std::string_view kSamplePrefix = "local-test/";

    struct Timing {
        float closeAfter = 2.0f;       ///< an interstitial may be closed after this
        bool autoClose = false;        ///< interstitials close themselves (always headless)
        float rewardedSeconds = 5.0f;  ///< length of a rewarded advert
        AdReward reward{"coins", 10};
    };

    explicit AdvertisingService(Engine& engine);

    /// The callback runs once, on the main loop, when the service is ready; with
    /// "ads.failInit" it never does.
    void initialize(std::function<void()> onInitialized);
    bool initialized() const { return initialized_; }

    std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
    std::shared_ptr<RewardedAd> createRewarded(std::string unitId);

    static bool IsSampleId(std::string_view unitId) { return unitId.starts_with(kSamplePrefix); }
    const ServiceSettings& behaviour() const { return behaviour_; }
    const Timing& timing() const { return timing_; }
    /// Loads asked for so far (for tests and the log).
    int loadsRequested() const { return loadsRequested_; }

    void tickAlways(float realDt) override;

private:
    friend class AdUnit;
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;

    void load(AdUnit& unit, const AdRequest& request);
    void showBanner(BannerView& banner);
    void hideBanner(BannerView& banner);
    void showInterstitial(InterstitialAd& ad);
    void showRewarded(RewardedAd& ad);
    // Runs fn on the unit later, if it is still there and not destroyed.
    void post(AdUnit& unit, double delay, std::function<void(AdUnit&)> fn);
    std::string captionFor(const AdUnit& unit, std::string_view kind) const;

    Engine& engine_;
    ServiceSettings behaviour_;
    Timing timing_;
    FillGate fill_;
    EventQueue events_;
    bool initialized_ = false;
    bool initializing_ = false;
    int loadsRequested_ = 0;
};

}  // namespace tl
