// Creation, start-up, the requests to the advertising service and the show
// operations. The service handlers are in ads_manager_handlers.cpp.
#include "game/services/ads_manager.h"

#include <algorithm>

#include "game/services/service_platform.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/services/advertising_service.h"
#include "platform/services/video_ad_service.h"

// Claimed in Awake by the first manager and used by other code as the way to reach it.
tl::Ref<AdsManager> AdsManager::adsManager;
SimpleEvent AdsManager::rewardedCompleted;

namespace {
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}
}  // namespace

tl::AdvertisingService& AdsManager::ads() const {
    return engine().service<tl::AdvertisingService>();
}
tl::VideoAdService& AdsManager::video() const {
    return engine().service<tl::VideoAdService>();
}

void AdsManager::Awake() {
    // A manager arriving with a later scene removes itself before it reads settings or touches the
    // services, so adverts keep one owner.
    if (adsManager && !primary()) {
        engine().Destroy(&gameObject());
        return;
    }
    adsManager = this;
    engine().DontDestroyOnLoad(&gameObject());
    readSettings();
    // Made here, while no service is being ticked.
    ads();
    video();
}

// Settings override the values already in the fields only where a key exists; testing does the
// same by passing itself as the default.
void AdsManager::readSettings() {
    const auto& s = engine().settings;
    testing = s.getBool("testing", testing);
    auto pick = [&s](std::string& field, const char* key) {
        if (s.has(key)) field = s.getString(key);
    };
    pick(AndroidBannerId, "ads.bannerId");
    pick(AndroidInterstitialId, "ads.interstitialId");
    pick(AndroidRewardedId, "ads.rewardedId");
    pick(testAndroidBannerId, "ads.testBannerId");
    pick(testAndroidInterstitialId, "ads.testInterstitialId");
    pick(testAndroidRewardedId, "ads.testRewardedId");
    pick(_androidGameId, "video.androidGameId");
    pick(_iOSGameId, "video.iosGameId");
    pick(videoRewardedPlacement, "video.rewardedPlacement");
    // Placements are matched by position up to the shorter of the two lists, and an entry that is
    // not a string keeps the field's value.
    if (const auto* list = s.find("video.placements"); list && list->is_array())
        for (size_t i = 0; i < placements.size() && i < list->size(); ++i)
            if ((*list)[i].is_string()) placements[i] = (*list)[i].get<std::string>();
}

void AdsManager::Start() {
    if (primary()) StartCoroutine(StartUp());
}

void AdsManager::Update() {
    // Clamped at 0: with 0.01 left, a frame of 0.016 ends at 0 and not below. ShowInterstitialAds
    // waits for this to run out.
    if (primary()) coolDown = std::max(0.0f, coolDown - engine().time.deltaTime);
}

tl::Routine AdsManager::StartUp() {
    co_await tl::WaitForSeconds{0.5f};
    try {
        startServices();
    } catch (...) {
        // A failing service leaves the run without adverts, nothing more.
    }
}

void AdsManager::startServices() {
    // Offline, start-up ends here: no unit ids are picked and neither service is initialised.
    if (engine().device.reachability() == tl::Device::Reachability::None) return;
    engine().log().error("Internet is Available");
    // Starts the first waiting period, so no interstitial appears until frequency seconds have
    // been counted down by Update.
    coolDown = frequency;
    // The test or live set is chosen once, and later requests read only the three common fields.
    // This must happen before InitializeOnceAgain, whose callback makes requests with those ids.
    if (testing) {
        rewardedAdId = testAndroidRewardedId;
        bannerAdId = testAndroidBannerId;
        interstitialAdId = testAndroidInterstitialId;
    } else {
        rewardedAdId = AndroidRewardedId;
        bannerAdId = AndroidBannerId;
        interstitialAdId = AndroidInterstitialId;
    }
    InitializeOnceAgain();
}

void AdsManager::InitializeOnceAgain() {
    bool iPhone = engine().device.platform() == ServicePlatform::kIPhone;
    // Any platform other than the iPhone uses the Android game id.
    videoGameId = iPhone ? _iOSGameId : _androidGameId;
    video().initialize(videoGameId, testing, listener());
    // The service may answer after this object is gone, so the callback holds a reference and asks
    // it again at that moment instead of keeping a bare this.
    tl::Ref<AdsManager> self(this);
    ads().initialize([self] {
        if (AdsManager* m = self.get()) m->OnAdsInitialized();
    });
}

// The first advert of each kind is requested only from here, once the service reports that it is
// ready.
void AdsManager::OnAdsInitialized() {
    RequestBanner();
    RequestInterstitial();
    RequestRewarded();
    engine().log().error("Advertising service initialized");
}

void AdsManager::RequestBanner() {
    // The old banner is destroyed before its replacement is made, so two are not left on screen
    // together.
    if (bannerView) bannerView->destroy();
    bannerView = ads().createBanner(bannerAdId, tl::AdSize::Banner(), tl::AdPosition::Top);
    // Handlers are attached before loadAd, so an answer that comes at once is not missed. The
    // other requests keep the same order.
    bannerView->onAdLoaded = bind(&AdsManager::HandleOnAdLoaded);
    bannerView->onAdFailedToLoad = bind(&AdsManager::HandleOnAdFailedToLoad);
    bannerView->onAdOpening = bind(&AdsManager::HandleOnAdOpened);
    bannerView->onAdClosed = bind(&AdsManager::HandleOnAdClosed);
    bannerView->loadAd(CreateAdRequest());
    // Written as soon as the request is sent; the real outcome arrives through the load handlers.
    engine().log().error("Banner is Loaded");
}

void AdsManager::RequestInterstitial() {
    // Assigning a new object drops the previous interstitial, so each one is shown at most once.
    interstitial = ads().createInterstitial(interstitialAdId);
    interstitial->onAdLoaded = bind(&AdsManager::HandleOnAdLoaded);
    interstitial->onAdFailedToLoad = bind(&AdsManager::HandleOnAdFailedToLoad);
    interstitial->onAdOpening = bind(&AdsManager::HandleOnAdOpening);
    interstitial->onAdClosed = bind(&AdsManager::HandleOnAdClosed);
    interstitial->loadAd(CreateAdRequest());
    engine().log().error("Interstitial is Loaded");
}

void AdsManager::RequestRewarded() {
    rewardedAd = ads().createRewarded(rewardedAdId);
    rewardedAd->onAdLoaded = bind(&AdsManager::HandleRewardedAdLoaded);
    rewardedAd->onAdOpening = bind(&AdsManager::HandleRewardedAdOpening);
    rewardedAd->onAdFailedToShow = bind(&AdsManager::HandleRewardedAdFailedToShow);
    rewardedAd->onUserEarnedReward = bind(&AdsManager::HandleUserEarnedReward);
    rewardedAd->onAdClosed = bind(&AdsManager::HandleRewardedAdClosed);
    rewardedAd->loadAd(CreateAdRequest());
    engine().log().error("Rewarded is Loaded");
}

// Prepares the next rewarded advert after one was shown. Unlike RequestRewarded it binds only the
// loaded, reward and closed events, and its request carries the extra that asks for
// non-personalised adverts.
void AdsManager::CreateAndLoadRewardedAd() {
    rewardedAd = ads().createRewarded(rewardedAdId);
    rewardedAd->onAdLoaded = bind(&AdsManager::HandleRewardedAdLoaded);
    rewardedAd->onUserEarnedReward = bind(&AdsManager::HandleUserEarnedReward);
    rewardedAd->onAdClosed = bind(&AdsManager::HandleRewardedAdClosed);
    rewardedAd->loadAd(CreateAdRequest().addExtra("npa", "1"));
}

void AdsManager::ShowBannerAds() {
    // Before start-up chose a unit id there is nothing to ask for.
    if (bannerAdId.empty()) return;
    // Showing means requesting afresh: a banner already up is replaced, not reused.
    RequestBanner();
}

void AdsManager::HideBanner() {
    if (!bannerView) return;
    bannerView->destroy();
    // Clearing the pointer makes a second HideBanner return at once and keeps RequestBanner from
    // destroying the same banner twice.
    bannerView.reset();
    video().hideBanner();
}

void AdsManager::ShowInterstitialAds() {
    // A call during the cool-down is dropped, not queued, so callers may ask at every button
    // press.
    if (coolDown > 0) return;
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        // The next one loads while this one is on screen.
        RequestInterstitial();
    }
}

// Tries the video service first, then the rewarded advert, and opens the notice panel when neither
// is ready. The callback is stored only in the two branches that have an advert; with the panel it
// is discarded.
void AdsManager::ShowRewardedAds(std::function<void()> callback) {
    auto& log = engine().log();
    log.info(std::string("Rewarded Ads 0 = ") + TrueFalse(rewardedAd != nullptr));
    log.info(std::string("Rewarded Ads 1 = ") + TrueFalse(rewardedAd && rewardedAd->isLoaded()));
    log.info(std::string("Rewarded Ads 2 = ") + TrueFalse(videoAdsInitialized()));
    if (videoAdsInitialized() && videoRewardedReady) {
        log.error("Here 1");
        // Stored before the show call, so it is in place for any event the advert raises.
        rewardAction = std::move(callback);
        ShowRewardedVideoAd();
        // Asks for the next video straight away, so a later press can find one ready.
        video().load(videoRewardedPlacement, listener());
    } else if (rewardedAd && rewardedAd->isLoaded()) {
        log.error("Here 2");
        rewardAction = std::move(callback);
        rewardedAd->show();
    } else if (tl::GameObject* panel = adsNotAvailable.get()) {
        panel->SetActive(true);
    }
}

void AdsManager::ShowRewardedVideoAd() {
    if (engine().device.reachability() == tl::Device::Reachability::None) return;
    auto& log = engine().log();
    log.error(std::string("initialization value") + TrueFalse(videoAdsInitialized()));
    log.error(TrueFalse(videoRewardedReady));
    // Readiness is tested again although ShowRewardedAds has done so, because this is also
    // registered as an operation and can be called directly.
    if (videoAdsInitialized() && videoRewardedReady) {
        log.error("rewarded video ad was called");
        video().show(videoRewardedPlacement, listener());
    } else if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        // The advert just shown is used up, so a new one is created and loaded.
        CreateAndLoadRewardedAd();
    }
}

// Makes the same choice as ShowRewardedVideoAd, but without the network test and the log lines.
void AdsManager::ShowRVAd() {
    if (videoAdsInitialized() && videoRewardedReady) {
        video().show(videoRewardedPlacement, listener());
    } else if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        CreateAndLoadRewardedAd();
    }
}

void AdsManager::LoadVideoRewardedAd() {
    video().load(videoRewardedPlacement, listener());
}

bool AdsManager::videoAdsInitialized() const {
    // Looks the service up and accepts that there may be none, which counts as not initialised.
    auto* v = engine().findService<tl::VideoAdService>();
    return v && v->isInitialized();
}

TL_REGISTER_COMPONENT(AdsManager) {
    c.field("adsNotAvailable", &AdsManager::adsNotAvailable);
    c.field("testing", &AdsManager::testing);
    c.field("bannerAdId", &AdsManager::bannerAdId);
    c.field("interstitialAdId", &AdsManager::interstitialAdId);
    c.field("rewardedAdId", &AdsManager::rewardedAdId);
    c.field("AndroidBannerId", &AdsManager::AndroidBannerId);
    c.field("AndroidInterstitialId", &AdsManager::AndroidInterstitialId);
    c.field("AndroidRewardedId", &AdsManager::AndroidRewardedId);
    c.field("testAndroidBannerId", &AdsManager::testAndroidBannerId);
    c.field("testAndroidInterstitialId", &AdsManager::testAndroidInterstitialId);
    c.field("testAndroidRewardedId", &AdsManager::testAndroidRewardedId);
    c.field("_androidGameId", &AdsManager::_androidGameId);
    c.field("_iOSGameId", &AdsManager::_iOSGameId);
    c.field("videoGameId", &AdsManager::videoGameId);
    c.field("placements", &AdsManager::placements);
    c.field("videoRewardedPlacement", &AdsManager::videoRewardedPlacement);
    c.field("videoRewardedReady", &AdsManager::videoRewardedReady);
    c.field("coolDown", &AdsManager::coolDown);
    c.field("frequency", &AdsManager::frequency);
    // The operations registered here take no arguments. ShowRewardedAds needs a callback, so it is
    // left to callers in code.
    c.op("ShowBannerAds", &AdsManager::ShowBannerAds);
    c.op("HideBanner", &AdsManager::HideBanner);
    c.op("ShowInterstitialAds", &AdsManager::ShowInterstitialAds);
    c.op("ShowRewardedVideoAd", &AdsManager::ShowRewardedVideoAd);
    c.op("ShowRVAd", &AdsManager::ShowRVAd);
    c.op("LoadVideoRewardedAd", &AdsManager::LoadVideoRewardedAd);
    c.op("InitializeOnceAgain", &AdsManager::InitializeOnceAgain);
}
