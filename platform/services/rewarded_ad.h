// A rewarded advert of the advertising service: watched to the end it reports the
// reward earned, then closes; skipped, it only closes. Showing it pauses the game.
#pragma once

#include "platform/services/ad_reward.h"
#include "platform/services/ad_unit.h"

namespace tl {

class RewardedAd : public AdUnit {
public:
    RewardedAd(AdvertisingService& service, std::string unitId)
        : AdUnit(service, std::move(unitId)) {}

    /// A show that cannot start reports onAdFailedToShow.
    void show();
    void destroy() { destroyed_ = true; }

    std::function<void(const AdError&)> onAdFailedToShow;
    std::function<void(const AdReward&)> onUserEarnedReward;
};

}  // namespace tl
