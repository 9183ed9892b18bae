// What the scenes (the level, the menu, the store, the results) ask of the advertising
// manager, the video-ad service and the analytics reporter. Each call goes to
// AdsManager.adsManager or AnalyticsReporter.instance and is skipped when that single
// instance does not exist, so the scenes build, test and run the same without them.
#pragma once

#include <functional>

namespace SceneServices {

// The advertising manager's single instance exists.
bool AdsAvailable();
void ShowBannerAds();
void ShowInterstitialAds();
void HideBanner();
// The manager invokes reward once, and only when the player has earned it.
void ShowRewardedAds(std::function<void()> reward);
// The video-ad service reports that it is initialised.
bool VideoAdsReady();

// The analytics reporter: the level played, by mode and level number.
void LogLevelStarted(int mode, int level);
void LogLevelCompleted(int mode, int level);
void LogLevelFailed(int mode, int level);

}  // namespace SceneServices
