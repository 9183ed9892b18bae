// The advert triggers of the interface, one per place an advert may show, bound to
// scene buttons, with two counters shown as text. The manager alone decides whether
// an interstitial actually shows.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

class CustomDemoScriptHandler : public tl::Component {
public:
    tl::Ref<tl::Text> rewardAds;
    tl::Ref<tl::Text> logsRecorded;
    int reward = 0;
    int LogNumber = 0;

    void showBackToMMAd();
    void showSettingsAd();
    void showBackButtonAd();
    void showPauseMenuAd();
    void showLevelFailCompleteAd();
    void showRewardedAd();
    void recordLogs();
    // Joined to no event: the counter moves only when a control calls it.
    void AdsManager_rewardedCompleted();

private:
    static void interstitial();
};
