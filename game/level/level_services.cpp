/*
 * Forwards the level's advertising and analytics requests to their single instances, looking the
 * instance up again on each call instead of keeping a pointer.
 */
#include "game/level/level_services.h"

#include "game/services/ads_manager.h"
#include "game/services/analytics_reporter.h"

// Each call goes to the single instance when it exists and is skipped otherwise.
namespace LevelServices {

bool AdsAvailable() {
    return static_cast<bool>(AdsManager::adsManager);
}

void ShowBanner() {
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowBannerAds();
}

void ShowInterstitial() {
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowInterstitialAds();
}

// Without a manager the reward is dropped and does not run, so the caller cannot wait for it.
void ShowRewarded(std::function<void()> reward) {
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowRewardedAds(std::move(reward));
}

// False means either no manager or one that is not initialised yet.
bool VideoAdsReady() {
    AdsManager* m = AdsManager::adsManager.get();
    return m && m->videoAdsInitialized();
}

void ReportLevelStarted(int mode, int level) {
    if (AnalyticsReporter* r = AnalyticsReporter::instance.get()) r->LogLevelStarted(mode, level);
}

}  // namespace LevelServices
