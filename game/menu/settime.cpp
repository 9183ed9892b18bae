#include "game/menu/settime.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

void Settime::Start() {
    // A level left while paused arrives here at scale 0; the splash must not stall.
    engine().time.timeScale = 1.0f;
    StartCoroutine(timer());
}

tl::Routine Settime::timer() {
    co_await tl::WaitForSeconds{kSplashSeconds};
    engine().scenes.LoadScene("Menu");
}

TL_REGISTER_COMPONENT(Settime) {}
