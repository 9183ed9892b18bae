// The menu, store and results screens reach the advertising manager and the
// analytics reporter only through these calls. Each is a no-op while the service
// it stands for is missing, which is exactly what the screens want when the single
// instance does not exist. The ads and analytics module wires the bodies in
// menu_services.cpp to AdsManager.adsManager and AnalyticsReporter.instance.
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
