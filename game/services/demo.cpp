/*
 * Waits in a coroutine before looking up the banner instance, so one made during the delay is
 * found; without one, nothing shows.
 */
#include "game/services/demo.h"

#include "game/menu/custom_achivements.h"
#include "platform/core/registry.h"

void Demo::Start() {
    StartCoroutine(ShowFirstAchivement());
}

tl::Routine Demo::ShowFirstAchivement() {
    co_await tl::WaitForSeconds{kDelaySeconds};
    if (CustomAchivements* banner = CustomAchivements::customAchivements.get())
        banner->showAchivement(0);
}

TL_REGISTER_COMPONENT(Demo) {}
