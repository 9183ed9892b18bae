/*
 * Plays the part of an advert network locally. A load has its outcome decided at once from the
 * settings but reported later through the event queue, which moves only in tickAlways. A show
 * hands a description of the advert to the AdOverlay, whose end callback then reports the reward
 * and the close. Callers initialise first, load, wait for onAdLoaded and then show; a full-screen
 * show uses up the load, while a banner keeps it.
 */
#include "platform/services/advertising_service.h"

#include "platform/core/engine.h"

namespace tl {

// fill_ is built from behaviour_, so behaviour_ must stay declared before it in the class.
AdvertisingService::AdvertisingService(Engine& engine)
    : engine_(engine),
      behaviour_(ServiceSettings::Read(engine.settings, "ads")),
      fill_(behaviour_.fill) {
    const Settings& s = engine.settings;
    // The defaults come from Timing itself, and negative times become 0: a closeAfter of -3 makes
    // an interstitial closable at once.
    timing_.closeAfter = std::max(0.0f, s.getFloat("ads.closeAfter", timing_.closeAfter));
    timing_.autoClose = engine.config().headless || s.getBool("ads.autoClose", false);
    timing_.rewardedSeconds =
        std::max(0.0f, s.getFloat("ads.rewardedSeconds", timing_.rewardedSeconds));
    timing_.reward.type = s.getString("ads.rewardType", timing_.reward.type);
    timing_.reward.amount =
        s.getFloat("ads.rewardAmount", static_cast<float>(timing_.reward.amount));
    engine.service<AdOverlay>();  // before the frame loop walks the services
}

void AdvertisingService::initialize(std::function<void()> onInitialized) {
    if (initialized_ || initializing_) {
        // Already initialised: the callback is still queued and not called here, so it runs from a
        // tick as usual.
        if (initialized_ && onInitialized) events_.post(0, std::move(onInitialized));
        return;
    }
    // Stays set when initialisation fails, so later calls return above and the error is logged
    // once.
    initializing_ = true;
    if (behaviour_.failInit) {
        engine_.log().error("advertising service: initialisation failed (ads.failInit)");
        return;
    }
    events_.post(behaviour_.initLatency, [this, cb = std::move(onInitialized)] {
        // The flags change before the callback runs, so a load made inside it passes the
        // initialized_ check.
        initialized_ = true;
        initializing_ = false;
        if (cb) cb();
    });
}

std::shared_ptr<BannerView> AdvertisingService::createBanner(std::string unitId, AdSize size,
                                                             AdPosition position) {
    return std::make_shared<BannerView>(*this, std::move(unitId), size, position);
}

std::shared_ptr<InterstitialAd> AdvertisingService::createInterstitial(std::string unitId) {
    return std::make_shared<InterstitialAd>(*this, std::move(unitId));
}

std::shared_ptr<RewardedAd> AdvertisingService::createRewarded(std::string unitId) {
    return std::make_shared<RewardedAd>(*this, std::move(unitId));
}

void AdvertisingService::tickAlways(float realDt) {
    events_.advance(realDt);
}

// The queue holds only a weak reference, so a waiting event does not keep a dropped handle alive.
// destroyed() is tested at delivery, which also silences handles destroyed during the delay. The
// locked pointer keeps the unit alive while fn runs.
void AdvertisingService::post(AdUnit& unit, double delay, std::function<void(AdUnit&)> fn) {
    std::weak_ptr<AdUnit> weak = unit.weak_from_this();
    events_.post(delay, [weak, fn = std::move(fn)] {
        std::shared_ptr<AdUnit> u = weak.lock();
        if (u && !u->destroyed()) fn(*u);
    });
}

// The old advert is given up as soon as a new one is requested, even if the new load fails. The
// outcome is fixed now: a load made before initialisation fails even if the service becomes ready
// before the answer is due.
void AdvertisingService::load(AdUnit& unit, const AdRequest& request) {
    ++loadsRequested_;
    unit.loaded_ = false;
    unit.lastRequest_ = request;
    // With two quick loads the answers carry 1 and 2; when the first arrives the counter is
    // already 2, so only the second is reported.
    const uint64_t generation = ++unit.loadGeneration_;
    AdError error;
    bool ok = false;
    if (!initialized_)
        error = {AdError::Internal, "The advertising service is not initialised."};
    else if (unit.unitId().empty())
        error = {AdError::InvalidRequest, "Missing ad unit id."};
    else if (behaviour_.failLoad)
        error = {AdError::Internal, "Internal error (ads.failLoad)."};
    else if (!fill_.next())
        error = {AdError::NoFill, "No ad to show."};
    else
        ok = true;
    post(unit, behaviour_.latency, [generation, ok, error](AdUnit& u) {
        if (u.loadGeneration_ != generation) return;  // a newer load answers instead
        // Set before the handlers run, so onAdLoaded can call show() directly.
        u.loaded_ = ok;
        if (ok) {
            if (u.onAdLoaded) u.onAdLoaded();
        } else if (u.onAdFailedToLoad) {
            u.onAdFailedToLoad(error);
        }
    });
}

// A unit "local-test/a" shown as a banner reads "Test banner  local-test/a"; other ids get no
// "Test ".
std::string AdvertisingService::captionFor(const AdUnit& unit, std::string_view kind) const {
    std::string who = IsSampleId(unit.unitId()) ? "Test " : "";
    return who + std::string(kind) + "  " + unit.unitId();
}

// The banner's address is the owner key. A second banner takes over the strip, and a later hide
// from the first no longer matches and is ignored.
void AdvertisingService::showBanner(BannerView& banner) {
    std::weak_ptr<AdUnit> weak = banner.weak_from_this();
    engine_.service<AdOverlay>().showBanner(&banner, captionFor(banner, "banner"), [this, weak] {
        // A tap opens the advertiser's page and comes back.
        if (auto u = weak.lock())
            post(*u, 0, [](AdUnit& unit) {
                if (unit.onAdOpening) unit.onAdOpening();
                if (unit.onAdClosed) unit.onAdClosed();
            });
    });
}

// Also reached from ~BannerView, so it uses the address alone and takes no shared pointer.
void AdvertisingService::hideBanner(BannerView& banner) {
    if (auto* overlay = engine_.findService<AdOverlay>()) overlay->hideBanner(&banner);
}

void AdvertisingService::showInterstitial(InterstitialAd& ad) {
    // Failures are posted, so the handler runs from a tick and never inside the caller's show().
    auto fail = [&](AdError e) {
        post(ad, 0, [e](AdUnit& u) {
            auto& i = static_cast<InterstitialAd&>(u);
            if (i.onAdFailedToShow) i.onAdFailedToShow(e);
        });
    };
    if (!ad.isLoaded()) return fail({AdError::NotReady, "The ad is not ready."});
    if (behaviour_.failShow) return fail({AdError::Internal, "Internal error (ads.failShow)."});
    AdOverlay::FullScreen screen;
    screen.kind = AdOverlay::Kind::Interstitial;
    screen.caption = captionFor(ad, "interstitial");
    screen.seconds = timing_.closeAfter;
    screen.closesItself = timing_.autoClose;
    // The overlay keeps the advert alive until it closes, whatever the owner does.
    std::shared_ptr<AdUnit> keep = ad.shared_from_this();
    screen.onEnd = [keep](AdOverlay::End) {
        if (!keep->destroyed() && keep->onAdClosed) keep->onAdClosed();
    };
    if (!engine_.service<AdOverlay>().show(std::move(screen)))
        return fail({AdError::AlreadyShowing, "Another ad is showing."});
    // Cleared only after the overlay accepts the advert; a show refused as AlreadyShowing leaves
    // it loaded for another try.
    ad.loaded_ = false;
    post(ad, 0, [](AdUnit& u) {
        if (u.onAdOpening) u.onAdOpening();
    });
}

void AdvertisingService::showRewarded(RewardedAd& ad) {
    auto fail = [&](AdError e) {
        post(ad, 0, [e](AdUnit& u) {
            auto& r = static_cast<RewardedAd&>(u);
            if (r.onAdFailedToShow) r.onAdFailedToShow(e);
        });
    };
    if (!ad.isLoaded()) return fail({AdError::NotReady, "The ad is not ready."});
    if (behaviour_.failShow) return fail({AdError::Internal, "Internal error (ads.failShow)."});
    AdOverlay::FullScreen screen;
    screen.kind = AdOverlay::Kind::Rewarded;
    screen.caption = captionFor(ad, "rewarded advert");
    screen.seconds = timing_.rewardedSeconds;
    // With skip set, a 5 second advert ends as Skipped after 1 second. One of 0.5 seconds still
    // completes, since the overlay skips only when the skip time is below the length.
    screen.skipAfter = behaviour_.skip ? AdOverlay::kAutoSkipSeconds : -1.0f;
    std::shared_ptr<AdUnit> keep = ad.shared_from_this();
    AdReward reward = timing_.reward;
    screen.onEnd = [keep, reward](AdOverlay::End end) {
        auto& r = static_cast<RewardedAd&>(*keep);
        // Only a completed advert pays, and the reward comes before the close event. destroyed()
        // is tested again below because the reward handler may destroy the handle, which then gets
        // no onAdClosed.
        if (end == AdOverlay::End::Completed && !r.destroyed() && r.onUserEarnedReward)
            r.onUserEarnedReward(reward);
        if (!r.destroyed() && r.onAdClosed) r.onAdClosed();
    };
    if (!engine_.service<AdOverlay>().show(std::move(screen)))
        return fail({AdError::AlreadyShowing, "Another ad is showing."});
    ad.loaded_ = false;
    post(ad, 0, [](AdUnit& u) {
        if (u.onAdOpening) u.onAdOpening();
    });
}

// The handles' operations go through the service that made them.
void AdUnit::loadAd(const AdRequest& request) {
    if (!destroyed_) service_->load(*this, request);
}

// Dropping the last reference to a visible banner takes its strip down.
BannerView::~BannerView() {
    if (visible_) service_->hideBanner(*this);
}

// An unloaded banner is ignored without an event. The load is not used up, so one load allows
// repeated hide() and show().
void BannerView::show() {
    if (destroyed_ || !isLoaded()) return;
    visible_ = true;
    service_->showBanner(*this);
}

void BannerView::hide() {
    if (!visible_) return;
    visible_ = false;
    service_->hideBanner(*this);
}

// Hiding first clears visible_, which leaves the destructor nothing to hide.
void BannerView::destroy() {
    hide();
    destroyed_ = true;
}

void InterstitialAd::show() {
    if (!destroyed_) service_->showInterstitial(*this);
}

void RewardedAd::show() {
    if (!destroyed_) service_->showRewarded(*this);
}

}  // namespace tl
