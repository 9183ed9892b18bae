// What the level asks of the advertising manager, the video-ad service and the
// analytics reporter. Each call is skipped when that single instance is missing, so
// the level runs the same with or without them.
#pragma once

#include <functional>

namespace LevelServices {

// The advertising manager's single instance exists.
bool AdsAvailable();
void ShowBanner();
void ShowInterstitial();
// The manager invokes reward once, and only when the player has earned it.
void ShowRewarded(std::function<void()> reward);
// The video-ad service reports that it is initialised.
bool VideoAdsReady();
// "Level started" for the analytics reporter, when it exists.
void ReportLevelStarted(int mode, int level);

}  // namespace LevelServices
