// What the banner, interstitial and rewarded handles of the advertising service
// share: a unit id, a loaded flag and the events every kind reports. The owner sets
// the event handlers it wants; each runs on the main loop, from the service's tick.
// A handle must not outlive the engine whose service made it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_error.h"
#include "platform/services/ad_request.h"

namespace tl {

class AdvertisingService;

class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    const std::string& unitId() const { return unitId_; }
    /// A load has succeeded and the advert has not been shown since.
    bool isLoaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    /// The last request's extras, as the service saw them.
    const AdRequest& lastRequest() const { return lastRequest_; }

    /// Asks for an advert; onAdLoaded or onAdFailedToLoad follows after the load time.
    void loadAd(const AdRequest& request);

    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;

protected:
    AdUnit(AdvertisingService& service, std::string unitId)
        : service_(&service), unitId_(std::move(unitId)) {}

    AdvertisingService* service_;
    bool destroyed_ = false;

private:
    friend class AdvertisingService;
    std::string unitId_;
    bool loaded_ = false;
    uint64_t loadGeneration_ = 0;  // a newer load makes older answers stale
    AdRequest lastRequest_;
};

}  // namespace tl
