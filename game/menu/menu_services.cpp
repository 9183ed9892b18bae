// No advertising manager or analytics reporter exists yet, so every call is
// skipped, as it would be with their instances missing.
#include "game/menu/menu_services.h"

namespace MenuServices {

bool AdsAvailable() {
    return false;
}
void ShowBannerAds() {}
void ShowInterstitialAds() {}
void HideBanner() {}

void LogLevelCompleted(int, int) {}
void LogLevelFailed(int, int) {}

}  // namespace MenuServices
