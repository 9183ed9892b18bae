// What the advertising manager does when a service reports back. Every handler runs
// on the main loop; most only log.
#include <cmath>
#include <sstream>

#include "game/services/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/services/video_ad_service.h"

namespace {
// Formats through a stream because std::to_string fixes six decimals on a double; the stream's
// default keeps up to six significant digits, so 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
std::string Amount(double amount) {
    std::ostringstream s;
    s << amount;  // 10, not 10.000000
    return s.str();
}
}  // namespace

const char* AdsManager::NameOf(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer; without it
    // that call would run off the end of a non-void function.
    return "Failed";
}

void AdsManager::HandleShowResult(ShowResult result) {
    auto& log = engine().log();
    log.info(NameOf(result));
    switch (result) {
        case ShowResult::Failed:
            log.info("Video failed to show");
            break;
        case ShowResult::Skipped:
            log.info("The player skipped the video - DO NOT REWARD!");
            break;
        case ShowResult::Finished:
            // Calling an empty std::function throws std::bad_function_call, so a video finished
            // with no action set pays nothing instead.
            if (rewardAction) rewardAction();
            break;
    }
}

// Advertising service.

void AdsManager::HandleOnAdLoaded() {
    engine().log().info("HandleAdLoaded event received");
    // An interstitial finishing its load shows the banner too.
    if (bannerView) bannerView->show();
}

void AdsManager::HandleOnAdFailedToLoad(const tl::AdError& error) {
    engine().log().info("HandleFailedToReceiveAd event received with message: " + error.toString());
}

void AdsManager::HandleOnAdOpened() {
    engine().log().info("HandleAdOpened event received");
}

void AdsManager::HandleOnAdOpening() {
    engine().log().info("HandleAdOpening event received");
}

void AdsManager::HandleOnAdClosed() {
    engine().log().info("HandleAdClosed event received");
}

void AdsManager::HandleRewardedAdLoaded() {
    engine().log().info("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdOpening() {
    engine().log().info("HandleRewardedAdOpening event received");
}

void AdsManager::HandleRewardedAdFailedToShow(const tl::AdError& error) {
    engine().log().info("HandleRewardedAdFailedToShow event received with message: " +
                        error.message);
}

// The amount and type reach only the log; what the player receives is decided by rewardAction.
void AdsManager::HandleUserEarnedReward(const tl::AdReward& reward) {
    auto& log = engine().log();
    log.info("HandleRewardedAdRewarded event received for " + Amount(reward.amount) + " " +
             reward.type);
    log.info("Giving Reward on Eard Reward");
    if (rewardAction) {
        rewardAction();
        RequestRewarded();
    }
}

void AdsManager::HandleRewardedAdClosed() {
    engine().log().info("HandleRewardedAdClosed event received");
    // Asked for on each close, without looking at whether a reward was earned, so an advert
    // dismissed early is followed by a new one too.
    CreateAndLoadRewardedAd();
}

// Video-ad service.

tl::VideoAdListener AdsManager::listener() {
    // Each slot goes through bind, which captures a tl::Ref and tests it at every call, so a
    // report arriving after this manager is gone does nothing. OnAdLoaded here belongs to the
    // video-ad service; HandleOnAdLoaded, despite the name, answers the advertising service and
    // shows the banner.
    tl::VideoAdListener l;
    l.onInitializationComplete = bind(&AdsManager::OnInitializationComplete);
    l.onInitializationFailed = bind(&AdsManager::OnInitializationFailed);
    l.onLoaded = bind(&AdsManager::OnAdLoaded);
    l.onFailedToLoad = bind(&AdsManager::OnAdFailedToLoad);
    l.onShowFailure = bind(&AdsManager::OnShowFailure);
    l.onShowStart = bind(&AdsManager::OnShowStart);
    l.onShowClick = bind(&AdsManager::OnShowClick);
    l.onShowComplete = bind(&AdsManager::OnShowComplete);
    return l;
}

void AdsManager::OnInitializationComplete() {
    engine().log().error("Video ads initialization complete.");
    // Loading starts from here once the service is up; after that, OnShowComplete asks for the
    // next video.
    LoadVideoRewardedAd();
}

void AdsManager::OnInitializationFailed(tl::VideoInitError error, const std::string& message) {
    // The tl:: qualifier is needed: inside this class a plain NameOf finds the static member that
    // takes a ShowResult, which hides the namespace's function.
    engine().log().info("Video ads initialization failed: " + std::string(tl::NameOf(error)) +
                        " - " + message);
}

void AdsManager::OnAdLoaded(const std::string& placement) {
    engine().log().error("ads loaded with placement " + placement);
    if (placement == videoRewardedPlacement) videoRewardedReady = true;
}

void AdsManager::OnAdFailedToLoad(const std::string& placement, tl::VideoLoadError error,
                                  const std::string& message) {
    engine().log().info("Error loading Ad Unit " + placement + ": " +
                        std::string(tl::NameOf(error)) + " - " + message);
}

void AdsManager::OnShowFailure(const std::string& placement, tl::VideoShowError error,
                               const std::string& message) {
    engine().log().info("Error showing Ad Unit " + placement + ": " +
                        std::string(tl::NameOf(error)) + " - " + message);
}

// Empty, but listener() binds it, so it must stay defined.
void AdsManager::OnShowStart(const std::string&) {}

void AdsManager::OnShowClick(const std::string&) {}

void AdsManager::OnShowComplete(const std::string& placement, tl::VideoShowCompletion completion) {
    auto& log = engine().log();
    log.error("Loaded and Showed");
    if (placement != videoRewardedPlacement) return;
    // Any completion other than Skipped counts as Finished and runs the reward; Failed never comes
    // from here, since show failures arrive at OnShowFailure.
    HandleShowResult(completion == tl::VideoShowCompletion::Skipped ? ShowResult::Skipped
                                                                    : ShowResult::Finished);
    // Cleared before the load is requested because OnAdLoaded sets it again; in the other order, a
    // load reported before LoadVideoRewardedAd returned would be wiped out.
    videoRewardedReady = false;
    LoadVideoRewardedAd();
    log.error("Loaded Again");
}
