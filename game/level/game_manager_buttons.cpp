// The gameplay scene's buttons: start, help, info, pause, the rewarded second
// chance, the ways out of the level, the rate prompt and the outside links.
#include <array>

#include "game/level/game_manager.h"
#include "game/level/level_bands.h"
#include "game/services/scene_services.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "game/state/scene_objects.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

using SceneObjects::SetActive;
namespace LB = LevelBands;

namespace {
constexpr float kSecondChanceSeconds = 40;

// Outside addresses are settings; a missing one is reported, not opened.
void OpenSetting(tl::Engine& engine, const char* key) {
    // A missing address comes back as an empty string here, and the key goes into the log so that
    // the setting can be found.
    std::string url = engine.settings.getString(key);
    if (url.empty()) {
        engine.log().error(std::string("no address set for ") + key);
        return;
    }
    engine.device.openUrl(url);
}
}  // namespace

// Sets the clock going and clears both opening panels, so it also ends the freeze that HelpCall or
// InfoButton left behind. The chain behind TimerCall runs only while isUpdate is true.
void GameManager::StartingGame() {
    engine().time.timeScale = 1;
    isUpdate = true;
    TimerCall();
    SetActive(StartPanal, false);
    SetActive(ObjectiveDescription, false);
    auto& prefs = engine().prefs;
    // These prefs work as one-time flags: 0 means the hint has not been dealt with yet, and
    // writing 1 keeps the block from running at later starts.
    if (prefs.getInt(Keys::ObjectiveDialogue) == 0) {
        SetActive(arrowImages, 5, false);
        prefs.setInt(Keys::ObjectiveDialogue, 1);
    }
    if (GameConstants::currentModeNumber == LB::kNormal && prefs.getInt(Keys::ThroughArrow) == 0) {
        // Point at the throw button; the first throw and catch move the arrows on.
        SetActive(arrowImages, 0, true);
        SetActive(arrowImages, 1, false);
        SetActive(arrowImages, 2, true);
        SetActive(arrowImages, 3, false);
        SetActive(arrowImages, 6, true);
        SetActive(arrowImages, 5, false);
        prefs.setInt(Keys::ThroughArrow, 1);
    }
}

// Freezes the game by time scale alone and leaves isUpdate as it is. StartingGame closes the
// description again and puts the scale back to 1.
void GameManager::HelpCall() {
    engine().time.timeScale = 0;
    SetActive(StartPanal, false);
    SetActive(ObjectiveDescription, true);
    auto& prefs = engine().prefs;
    if (prefs.getInt(Keys::HelpDialogue) == 0) {
        SetActive(arrowImages, 4, false);
        prefs.setInt(Keys::HelpDialogue, 1);
    }
    prefs.setInt(Keys::Help, 1);
}

void GameManager::InfoButton() {
    // Picks the reward: with this flag set, the advert's callback shows an objective hint instead
    // of granting the second chance.
    IsInfo = true;
    engine().time.timeScale = 0;
    // The clock chain sees this at its next step and ends, so play needs a new TimerCall
    // afterwards.
    isUpdate = false;
    SetActive(InfoRewardPopup, true);
}

// Undoes the freeze that snowUrgentCall applied when it opened this panel. The clock chain was not
// stopped there, so only the time scale has to be restored.
void GameManager::UrgentPopup() {
    SetActive(UrgentCallBg, false);
    engine().time.timeScale = 1;
}

void GameManager::Pause() {
    // Ends the clock chain at its next step, where it also clears clockRunning_. Resume therefore
    // has to start the clock again.
    isUpdate = false;
    GameConstants::IsControl = true;
    engine().time.timeScale = 0;
    SetActive(PauseDialog, true);
    GameConstants::IsPause = true;
    if (SceneServices::AdsAvailable()) SceneServices::ShowBannerAds();
    // Its wait only passes once the game runs again: the advert follows the resume.
    StartCoroutine(AdsCall());
}

void GameManager::Resume() {
    // Calling this before isUpdate is set is fine, because a new chain tests the flag only after
    // its first wait. If the old chain has not yet noticed the pause, this call does nothing and
    // that chain simply carries on.
    TimerCall();
    isUpdate = true;
    engine().time.timeScale = 1;
    GameConstants::IsControl = false;
    SetActive(PauseDialog, false);
    if (SceneServices::AdsAvailable()) SceneServices::ShowBannerAds();
}

void GameManager::RewardedVideo() {
    if (!SceneServices::AdsAvailable()) return;
    auto net = engine().device.reachability();
    // Either kind of connection will do; with neither, the button does nothing and the popup stays
    // open.
    if (net != tl::Device::Reachability::Carrier && net != tl::Device::Reachability::Lan) return;
    if (SceneServices::VideoAdsReady()) {
        // The callback runs later, so it holds a Ref and tests it before use; a bare this could
        // dangle once the scene has been left.
        tl::Ref<GameManager> self(this);
        SceneServices::ShowRewardedAds([self] {
            if (self) self->HandleonRewardedVideoViewedSuccessfull();
        });
        SetActive(InfoRewardPopup, false);
    } else {
        SetActive(VideoAdMessage, true);
        TimerCall();
        StartCoroutine(failTxt());
    }
    SetActive(Gameplay, true);
}

// One callback serves two rewards, told apart by IsInfo: more time on the clock, or the objective
// hint for the current level.
void GameManager::HandleonRewardedVideoViewedSuccessfull() {
    engine().log().error("HAHAHAHHAHAHAHH");
    if (!IsInfo) {
        engine().log().info("Rewarded Video Call");
        // Empties the bar as well, or the next offer would start part full and run out sooner.
        if (Loading) Loading->fillAmount = 0;
        GameConstants::IsControl = false;
        StartCoroutine(RewardedCall());
        return;
    }
    int mode = GameConstants::currentModeNumber;
    // Guards the table index below: keys are stored from 0, so mode 1 reads entry 0.
    if (LB::IsListedMode(mode)) {
        int level = engine().prefs.getInt(Keys::LevelOfMode[static_cast<size_t>(mode - 1)]);
        // A level without an entry opens no description; the popup still closes and the flag is
        // still cleared.
        if (auto entry = LB::InfoObjective(mode, level)) {
            engine().log().info("Help");
            showObjective(*entry);
            SetActive(ObjectiveDescription, true);
        }
    }
    SetActive(InfoRewardPopup, false);
    IsInfo = false;
}

tl::Routine GameManager::RewardedCall() {
    co_await tl::WaitForSeconds{0};
    SetActive(RewardedPopup, false);
    SetActive(fail, false);
    // Stops growSecondChanceBar, which would otherwise go on filling the bar and end the level
    // despite the reward.
    engine().prefs.setInt(Keys::Rewarded, 0);
    time += kSecondChanceSeconds;
    engine().time.timeScale = 1;
    // The clock chain ran on through the offer, so it needs no new start.
    isUpdate = true;
    // Arms timeOut again, so the offer can come back when the added seconds are used up.
    isAds = false;
}

tl::Routine GameManager::failTxt() {
    co_await tl::WaitForSeconds{1};
    SetActive(VideoAdMessage, false);
}

tl::Routine GameManager::AdsCall() {
    co_await tl::WaitForSeconds{0.01f};
    if (SceneServices::AdsAvailable()) SceneServices::ShowInterstitialAds();
}

// Declines the offer and lets play go on for the rest of the bar. At 0.003 a step an empty bar
// takes 334 steps, about 5.6 seconds at 60 frames a second. isAds stays true, which keeps timeOut
// from reopening the popup meanwhile.
void GameManager::RewardedPopupOff() {
    TimerCall();
    isUpdate = true;
    engine().time.timeScale = 1;
    GameConstants::IsControl = false;
    // "Rewarded" stays 1: the bar grows on out of sight and still ends the level.
    SetActive(RewardedPopup, false);
}

void GameManager::Restart() {
    // Statics and prefs outlive a scene reload, so the counters and the control flag are reset by
    // hand.
    GameConstants::EnemyCount = 0;
    GameConstants::IsControl = false;
    SetActive(levelComplete, false);
    SetActive(fail, false);
    engine().prefs.setInt(Keys::Count, 0);
    engine().prefs.setInt(Keys::Call, 0);
    engine().scenes.ReloadActiveScene();
    if (SceneServices::AdsAvailable()) SceneServices::ShowInterstitialAds();
}

void GameManager::OnNext() {
    // The time scale belongs to the engine, not the scene, so a freeze left on would carry over
    // into the next one.
    engine().time.timeScale = 1;
    auto& prefs = engine().prefs;
    int mode = prefs.getInt(Keys::Mode);
    if (LB::IsListedMode(mode)) {
        prefs.setInt(Keys::down, 0);
        prefs.setInt(Keys::Count, 0);
        size_t m = static_cast<size_t>(mode - 1);
        int unlocked = prefs.getInt(Keys::UnlockOfMode[m]);
        // Raises the unlock by one at most, and only from a level beyond it: unlocked 4 after
        // level 5 becomes 5, while replaying level 3 changes nothing.
        if (unlocked < prefs.getInt(Keys::LevelOfMode[m])) {
            prefs.setInt(Keys::UnlockOfMode[m], unlocked + 1);
            prefs.flush();
        }
    }
    GameConstants::IsControl = false;
    GameConstants::EnemyCount = 0;
    prefs.setString(Keys::Next, Keys::True);
    engine().scenes.LoadScene(1);
}

void GameManager::OnMenu() {
    engine().time.timeScale = 1;
    auto& prefs = engine().prefs;
    prefs.setInt(Keys::Count, 0);
    GameConstants::IsHome = true;
    // Always the normal mode's keys, whichever mode was played.
    int unlocked = prefs.getInt(Keys::unlocklevels);
    if (unlocked < prefs.getInt(Keys::Level)) {
        prefs.setInt(Keys::unlocklevels, unlocked + 1);
        prefs.flush();
    } else {
        prefs.setInt(Keys::unlocklevels, unlocked);
    }
    prefs.setInt(Keys::down, 0);
    engine().scenes.LoadScene("SplashScene");
    GameConstants::IsControl = false;
    GameConstants::EnemyCount = 0;
}

// Leaves without touching the unlock keys, unlike OnMenu.
void GameManager::HomeButton() {
    if (SceneServices::AdsAvailable()) SceneServices::ShowInterstitialAds();
    engine().time.timeScale = 1;
    auto& prefs = engine().prefs;
    prefs.setInt(Keys::Count, 0);
    GameConstants::IsHome = true;
    prefs.setInt(Keys::down, 0);
    GameConstants::IsControl = false;
    engine().scenes.LoadScene("SplashScene");
}

void GameManager::YesrateUs() {
    OpenSetting(engine(), "url.rateUs");
    SetActive(RateUs, false);
    // The results screen offers the rate prompt only while this is 0, so agreeing once ends it.
    engine().prefs.setInt(Keys::Rate, 1);
}

void GameManager::NorateUs() {
    SetActive(RateUs, false);
}

void GameManager::OpenLink(int value) {
    // 1 another game of ours, 2 our store page, 3 to 5 our social pages.
    static constexpr std::array<const char*, 5> kLinks{
        "url.otherGame", "url.moreGames", "url.facebook", "url.instagram", "url.twitter"};
    // Checked before the subtraction: 5 reads the last entry, index 4, while 0 or 6 does nothing.
    if (value < 1 || value > static_cast<int>(kLinks.size())) return;
    OpenSetting(engine(), kLinks[static_cast<size_t>(value - 1)]);
}

// Only logs; no outcome flag is set and no scene is loaded here.
void GameManager::GameWin() {
    engine().log().error("GameManager Receive Message Win");
}
