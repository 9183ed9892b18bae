/*
 * Turns scene button presses into calls on the shared AdsManager and keeps two displayed counters.
 * The five triggers that offer no reward meet in one static helper, which looks the manager up at
 * each press, so a press with no manager does nothing. The counters never touch the manager, and
 * the registration at the end exposes fields and operations by name.
 */
#include "game/services/custom_demo_script_handler.h"

#include <string>

#include "game/services/ads_manager.h"
#include "platform/core/registry.h"

void CustomDemoScriptHandler::interstitial() {
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowInterstitialAds();
}

void CustomDemoScriptHandler::showBackToMMAd() {
    interstitial();
}
void CustomDemoScriptHandler::showSettingsAd() {
    interstitial();
}
void CustomDemoScriptHandler::showBackButtonAd() {
    interstitial();
}
void CustomDemoScriptHandler::showPauseMenuAd() {
    interstitial();
}
void CustomDemoScriptHandler::showLevelFailCompleteAd() {
    interstitial();
}

void CustomDemoScriptHandler::showRewardedAd() {
    // No callback of its own: a reward goes to the level's last rewarded request.
    if (AdsManager* m = AdsManager::adsManager.get()) m->ShowRewardedVideoAd();
}

void CustomDemoScriptHandler::recordLogs() {
    // The count rises even when no text is attached, so a label set later shows the full total at
    // the next call.
    ++LogNumber;
    if (logsRecorded) logsRecorded->text = "Logs Recorded: " + std::to_string(LogNumber);
}

void CustomDemoScriptHandler::AdsManager_rewardedCompleted() {
    ++reward;
    if (rewardAds) rewardAds->text = "User Rewarded: " + std::to_string(reward);
}

TL_REGISTER_COMPONENT(CustomDemoScriptHandler) {
    c.field("rewardAds", &CustomDemoScriptHandler::rewardAds);
    c.field("logsRecorded", &CustomDemoScriptHandler::logsRecorded);
    c.field("reward", &CustomDemoScriptHandler::reward);
    c.field("LogNumber", &CustomDemoScriptHandler::LogNumber);
    // The strings are the registered names, separate from the C++ ones, so a method can be renamed
    // without touching its string.
    c.op("showBackToMMAd", &CustomDemoScriptHandler::showBackToMMAd);
    c.op("showSettingsAd", &CustomDemoScriptHandler::showSettingsAd);
    c.op("showBackButtonAd", &CustomDemoScriptHandler::showBackButtonAd);
    c.op("showPauseMenuAd", &CustomDemoScriptHandler::showPauseMenuAd);
    c.op("showLevelFailCompleteAd", &CustomDemoScriptHandler::showLevelFailCompleteAd);
    c.op("showRewardedAd", &CustomDemoScriptHandler::showRewardedAd);
    c.op("recordLogs", &CustomDemoScriptHandler::recordLogs);
    c.op("AdsManager_rewardedCompleted", &CustomDemoScriptHandler::AdsManager_rewardedCompleted);
}
