/*
 * Forwards each scene request to the advertising manager or the analytics reporter, testing the
 * static reference afresh at every call, so no pointer is kept across scene loads and a request
 * made before its target exists is dropped, not queued.
 */
#include "game/services/scene_services.h"

#include "game/services/ads_manager.h"
#include "game/services/analytics_reporter.h"

namespace SceneServices {

bool AdsAvailable() {
    return static_cast<bool>(AdsManager::adsManager);
}

void ShowBannerAds() {
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowBannerAds();
}

void ShowInterstitialAds() {
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowInterstitialAds();
}

void HideBanner() {
    if (AdsManager* m = AdsManager::adsManager.get()) m->HideBanner();
}

void ShowRewardedAds(std::function<void()> reward) {
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowRewardedAds(std::move(reward));
}

bool VideoAdsReady() {
    AdsManager* m = AdsManager::adsManager.get();
    // The null test comes first, so without a manager the answer is false and the service is not
    // asked.
    return m && m->videoAdsInitialized();
}

void LogLevelStarted(int mode, int level) {
    if (AnalyticsReporter* r = AnalyticsReporter::instance.get()) r->LogLevelStarted(mode, level);
}

void LogLevelCompleted(int mode, int level) {
    if (AnalyticsReporter* r = AnalyticsReporter::instance.get()) r->LogLevelCompleted(mode, level);
}

void LogLevelFailed(int mode, int level) {
    if (AnalyticsReporter* r = AnalyticsReporter::instance.get()) r->LogLevelFailed(mode, level);
}

}  // namespace SceneServices
