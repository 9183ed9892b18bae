// The menu, store and results screens reach the advertising manager and the
// analytics reporter only through these calls, so they build and test without
// them. Each call goes to AdsManager.adsManager or AnalyticsReporter.instance and
// is skipped when that single instance does not exist.
#pragma once

namespace MenuServices {

// True when the advertising manager's single instance is alive.
bool AdsAvailable();
void ShowBannerAds();
void ShowInterstitialAds();
void HideBanner();

// Analytics reporter: the level just played, by mode and level number.
void LogLevelCompleted(int mode, int level);
void LogLevelFailed(int mode, int level);

}  // namespace MenuServices
