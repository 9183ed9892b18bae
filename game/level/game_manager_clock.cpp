// The level clock: a chain of one-frame steps that counts down, shows the time,
// opens the second-chance offer, grows its bar and runs the snow urgent call.
#include <algorithm>

#include "game/level/game_manager.h"
#include "game/level/level_bands.h"
#include "game/level/level_clock.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "game/state/scene_objects.h"
#include "platform/animation/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

using SceneObjects::SetActive;

namespace {
constexpr float kBarStep = 0.003f;  // per clock step, i.e. per frame
constexpr int kUrgentFishSet = 2;
}  // namespace

void GameManager::TimerCall() {
    // One chain at a time. Mode 6's set-up and the start-up step both start the
    // clock, and a resume or a closed offer can come while a chain is still
    // running; a second chain would take every frame off the clock twice and grow
    // the bar at double speed.
    if (clockRunning_) return;
    clockRunning_ = true;
    clockRoutine_ = StartCoroutine(clockChain());
}

void GameManager::OnDisable() {
    // The engine drops a deactivated object's routines; forget ours with them.
    if (clockRunning_) StopCoroutine(clockRoutine_);
    clockRunning_ = false;
}

tl::Routine GameManager::clockChain() {
    for (;;) {
        co_await tl::WaitForSeconds{0};
        if (!isUpdate) break;
        clockStep();
    }
    clockRunning_ = false;
}

void GameManager::clockStep() {
    time -= engine().time.deltaTime;
    if (TimeText) TimeText->text = LevelClock::ClockText(time);
    timeOut();
    growSecondChanceBar();
    snowUrgentCall();
}

void GameManager::timeOut() {
    if (time > 0 || isAds) return;
    engine().log().info("fail");
    engine().time.timeScale = 0;
    if (RewardedBtn)
        if (auto* anim = RewardedBtn->GetComponent<tl::Animation>()) anim->Play();
    SetActive(RewardedPopup, true);
    engine().prefs.setInt(Keys::Rewarded, 1);
    isAds = true;
    GameConstants::IsControl = true;
}

// Grows every step while "Rewarded" is 1, also with the time scale at 0 and with
// the offer closed; a full bar ends the level.
void GameManager::growSecondChanceBar() {
    auto& prefs = engine().prefs;
    if (prefs.getInt(Keys::Rewarded) != 1) return;
    engine().log().info("Calling,");
    if (!Loading) return;
    Loading->fillAmount = std::clamp(Loading->fillAmount + kBarStep, 0.0f, 1.0f);
    if (Loading->fillAmount != 1.0f) return;
    engine().log().info("Filling");
    SetActive(RewardedPopup, false);
    Loading->fillAmount = 0;
    prefs.setInt(Keys::Rewarded, 0);
    isUpdate = false;
    GameConstants::IsControl = true;
    GameConstants::Isfail = true;
    engine().scenes.LoadScene("GameOverScene");
}

void GameManager::snowUrgentCall() {
    if (GameConstants::currentModeNumber != LevelBands::kSnow ||
        !LevelBands::IsLevelInList(GameConstants::currentLevelNumber))
        return;
    auto& log = engine().log();
    if (time >= 100 && time <= 150) {
        ++temp;
        log.info("Timer For Fishes Catching");
        if (temp != 1) return;
        log.info("Fish Active");
        SetActive(ColorFishes, kUrgentFishSet, true);
        SetActive(UrgentCallBg, true);
        engine().time.timeScale = 0;
    } else if (time >= 60 && time < 90) {
        ++newtemp;
        log.info("Timer < 100");
        if (newtemp != 1) return;
        log.info(std::to_string(count));
        log.info("Fish Hide Times Up");
        SetActive(ColorFishes, kUrgentFishSet, false);
        time -= 20;
    }
}
