#include "game/level/level_services.h"

// No advertising manager or analytics reporter is part of the build yet: every
// call takes its "instance missing" branch.
namespace LevelServices {

bool AdsAvailable() {
    return false;
}
void ShowBanner() {}
void ShowInterstitial() {}
void ShowRewarded(std::function<void()>) {}
bool VideoAdsReady() {
    return false;
}
void ReportLevelStarted(int, int) {}

}  // namespace LevelServices
