// Each call goes to the single instance when it exists and is skipped otherwise.
#include "game/menu/menu_services.h"

#include "game/services/ads_manager.h"
#include "game/services/analytics_reporter.h"

namespace MenuServices {

bool AdsAvailable() {
    return static_cast<bool>(AdsManager::adsManager);
}

// The manager ignores this until a banner unit id has been set.
void ShowBannerAds() {
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowBannerAds();
}

void ShowInterstitialAds() {
    // This is a request, not a guarantee: the manager shows nothing while its cool-down runs or
    // while no interstitial is loaded.
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowInterstitialAds();
}

void HideBanner() {
    if (AdsManager* m = AdsManager::adsManager.get()) m->HideBanner();
}

void LogLevelCompleted(int mode, int level) {
    // The pointer is fetched once and tested before use, so an absent reporter costs nothing.
    if (AnalyticsReporter* r = AnalyticsReporter::instance.get()) r->LogLevelCompleted(mode, level);
}

void LogLevelFailed(int mode, int level) {
    if (AnalyticsReporter* r = AnalyticsReporter::instance.get()) r->LogLevelFailed(mode, level);
}

}  // namespace MenuServices
