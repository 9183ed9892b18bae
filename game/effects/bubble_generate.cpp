/*
 * Runs an endless coroutine, started on each enable, that spawns a bubble, sizes it, waits and
 * then schedules its removal before spawning the next.
 */
#include "game/effects/bubble_generate.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

TL_REGISTER_COMPONENT(BubbleGenerate) {
    c.field("spawnPoint", &BubbleGenerate::spawnPoint);
    c.field("prefeb", &BubbleGenerate::prefeb);
    c.field("delaytime", &BubbleGenerate::delaytime);
    c.field("destroyTime", &BubbleGenerate::destroyTime);
    c.field("bubbleSize", &BubbleGenerate::bubbleSize);
}

void BubbleGenerate::OnEnable() {
    StartCoroutine(Generate());
}

// Routines stop with the object, so this loop ends when it is deactivated.
tl::Routine BubbleGenerate::Generate() {
    for (;;) {
        tl::Ref<tl::GameObject> bubble =
            engine().Instantiate(prefeb, spawnPoint ? spawnPoint.get() : nullptr);
        if (bubble) bubble->transform().setLocalScale(bubbleSize);
        co_await tl::WaitForSeconds{delaytime};
        // The bubble may have gone during the wait, hence the second check. With delaytime 2 and
        // destroyTime 3 it lives about 5 seconds.
        if (bubble) engine().Destroy(bubble.get(), destroyTime);
    }
}
