/*
 * Trigger contacts pass through Entry and Exit, which branch on this object's own tag and not on
 * what touched it. Entry acts in colour levels only and puts up the message; for a wrong fish it
 * also starts FailCalling, which ends the level after a wait. Exit takes messages down again, in
 * the snow mode only.
 */
#include "game/fishing/check_fish.h"

#include "game/fishing/fish_rules.h"
#include "game/fishing/lure_script.h"
#include "game/level/level_bands.h"
#include "game/state/game_constants.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"

namespace R = FishRules;

TL_REGISTER_COMPONENT(CheckFish) {
    c.field("lureScript", &CheckFish::lureScript);
    c.field("Fail", &CheckFish::Fail);
    c.field("Runtimetext", &CheckFish::Runtimetext);
}

void CheckFish::OnTriggerEnter(tl::Collider& other) {
    Entry(&other);
}

void CheckFish::OnTriggerExit(tl::Collider&) {
    Exit();
}

void CheckFish::Entry(tl::Collider* other) {
    if (!other) return;
    if (!R::IsColourLevel(GameConstants::currentModeNumber, GameConstants::currentLevelNumber))
        return;
    if (gameObject().CompareTag(R::kWrongTag)) {
        setAnimatorEnabled(true);
        setText(" You Catch Wrong Fish.Try Again.");
        GameConstants::EnemyCount = 0;
        // The failure is now settled: Exit does not stop this routine, so leaving the trigger
        // during the wait changes nothing.
        StartCoroutine(FailCalling());
    }
    if (gameObject().CompareTag(R::kBonusTag)) {
        // Exit shrinks the text to zero scale, so it has to be brought back to full size before a
        // message can be seen.
        if (Runtimetext) Runtimetext->transform().setLocalScale(tl::Vec3(1, 1, 1));
        setText("You have Earned 35 Seconds");
    }
}

void CheckFish::Exit() {
    if (gameObject().CompareTag(R::kRightTag)) {
        engine().log().info("Disconnect With Blue");
        return;
    }
    // Unlike Entry, this looks at the mode alone and not at the level number.
    if (GameConstants::currentModeNumber != LevelBands::kSnow) return;
    if (gameObject().CompareTag(R::kBonusTag)) {
        if (Runtimetext) Runtimetext->setEnabled(false);
        setAnimatorEnabled(false);
        if (Runtimetext) Runtimetext->transform().setLocalScale(tl::Vec3(0, 0, 0));
        setText("");
    }
    if (Runtimetext) Runtimetext->setEnabled(false);
}

tl::Routine CheckFish::FailCalling() {
    co_await tl::WaitForSeconds{R::kWrongFishWait};
    setAnimatorEnabled(false);
    setText("");
    // Isfail is set before the scene load is asked for, so it is already true when the next scene
    // reads it.
    GameConstants::Isfail = true;
    engine().scenes.LoadScene("GameOverScene");
    // Game time stops only after the wait, which itself runs on game time and would never end at a
    // scale of 0.
    engine().time.timeScale = 0;
    engine().Destroy(&gameObject());
}

void CheckFish::setAnimatorEnabled(bool on) {
    if (!Runtimetext) return;
    if (auto* animator = Runtimetext->gameObject().GetComponent<tl::Animator>())
        animator->setEnabled(on);
}

void CheckFish::setText(const char* text) {
    if (Runtimetext) Runtimetext->text = text;
}
