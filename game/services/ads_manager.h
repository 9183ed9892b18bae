// The one object through which the game shows adverts. It drives the advertising
// service (banner, interstitials, rewarded adverts by unit id) and the video-ad
// service (rewarded videos by placement), decides which one serves a rewarded
// request, reloads adverts after they show, holds interstitials back just after
// start-up and logs every service event. One per run: the first made survives scene
// loads, later copies remove themselves.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/services/simple_event.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/services/ad_request.h"
#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/rewarded_ad.h"
#include "platform/services/video_ad_listener.h"

namespace tl {
class AdvertisingService;
class VideoAdService;
}  // namespace tl

class AdsManager : public tl::Component {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    static tl::Ref<AdsManager> adsManager;
    // Listeners may join or leave; nothing raises it, so rewards never travel here.
    static SimpleEvent rewardedCompleted;

    tl::Ref<tl::GameObject> adsNotAvailable;
    bool testing = false;
    std::shared_ptr<tl::BannerView> bannerView;
    std::shared_ptr<tl::InterstitialAd> interstitial;
    std::shared_ptr<tl::RewardedAd> rewardedAd;
    std::string bannerAdId;
    std::string interstitialAdId;
    std::string rewardedAdId;
    // Unit ids, game ids and placements come from the settings ("ads.*", "video.*").
    std::string AndroidBannerId;
    std::string AndroidInterstitialId;
    std::string AndroidRewardedId;
    std::string testAndroidBannerId;
    std::string testAndroidInterstitialId;
    std::string testAndroidRewardedId;
    std::string _androidGameId;
    std::string _iOSGameId;
    std::string videoGameId;
    std::array<std::string, 2> placements{"Rewarded_Android", "Rewarded_iOS"};
    std::string videoRewardedPlacement;
    bool videoRewardedReady = false;
    float coolDown = 0;
    float frequency = 3;
    std::function<void()> rewardAction;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Start-up: half a second, a network test, the unit ids, both services.
    tl::Routine StartUp();
    void InitializeOnceAgain();

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewarded();
    void CreateAndLoadRewardedAd();

    void ShowBannerAds();
    void HideBanner();
    void ShowInterstitialAds();
    void ShowRewardedAds(std::function<void()> callback);
    void ShowRewardedVideoAd();
    void ShowRVAd();
    void LoadVideoRewardedAd();
    void HandleShowResult(ShowResult result);

    // Advertising-service handlers.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const tl::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdOpening();
    void HandleOnAdClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const tl::AdError& error);
    void HandleUserEarnedReward(const tl::AdReward& reward);
    void HandleRewardedAdClosed();

    // Video-ad service listener.
    void OnInitializationComplete();
    void OnInitializationFailed(tl::VideoInitError error, const std::string& message);
    void OnAdLoaded(const std::string& placement);
    void OnAdFailedToLoad(const std::string& placement, tl::VideoLoadError error,
                          const std::string& message);
    void OnShowFailure(const std::string& placement, tl::VideoShowError error,
                       const std::string& message);
    void OnShowStart(const std::string& placement);
    void OnShowClick(const std::string& placement);
    void OnShowComplete(const std::string& placement, tl::VideoShowCompletion completion);

    // The video-ad service reports that it is initialised.
    bool videoAdsInitialized() const;
    static const char* NameOf(ShowResult result);

private:
    void readSettings();
    void startServices();
    void OnAdsInitialized();
    static tl::AdRequest CreateAdRequest() { return {}; }
    tl::VideoAdListener listener();
    tl::AdvertisingService& ads() const;
    tl::VideoAdService& video() const;
    bool primary() const { return adsManager.get() == this; }

    // A handler that does nothing once this manager is gone.
    template <class... A>
    std::function<void(A...)> bind(void (AdsManager::*fn)(A...)) {
        tl::Ref<AdsManager> self(this);
        return [self, fn](A... a) {
            if (AdsManager* m = self.get()) (m->*fn)(a...);
        };
    }
};
