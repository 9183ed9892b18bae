// A full-screen advert of the advertising service, shown between screens. Showing
// it pauses the game until the player closes it.
#pragma once

#include "platform/services/ad_unit.h"

namespace tl {

class InterstitialAd : public AdUnit {
public:
    InterstitialAd(AdvertisingService& service, std::string unitId)
        : AdUnit(service, std::move(unitId)) {}

    /// Only a loaded advert shows; then onAdOpening and, when closed, onAdClosed.
    void show();
    void destroy() { destroyed_ = true; }

    std::function<void(const AdError&)> onAdFailedToShow;
};

}  // namespace tl
