/*
 * Start launches a coroutine that waits out the delay, then loads the splash scene by name.
 */
#include "game/menu/scene_load.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

void SceneLoad::Start() {
    StartCoroutine(StartScene());
}

tl::Routine SceneLoad::StartScene() {
    co_await tl::WaitForSeconds{kDelaySeconds};
    engine().scenes.LoadScene("SplashScene");
}

TL_REGISTER_COMPONENT(SceneLoad) {}
