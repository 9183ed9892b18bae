/*
 * Turns a press of the back key into one call on the GameManager, Resume or Pause.
 */
#include "game/level/level_back_key.h"

#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/input_actions.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

TL_REGISTER_COMPONENT(LevelBackKey) {}

void LevelBackKey::Update() {
    if (!engine().input.GetKeyDown(InputActions::Back)) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (gm->PauseDialog && gm->PauseDialog->activeInHierarchy()) {
        // The return that follows matters: without it the same press could reach the test below
        // with the level running again, and pause it at once.
        gm->Resume();
        return;
    }
    // Running: the clock counts, time flows and the angler has control.
    if (gm->isUpdate && engine().time.timeScale > 0 && !GameConstants::IsControl) gm->Pause();
}
