/*
 * Registers the hooked fish's reference under the name bittenFish.
 */
#include "game/fishing/lure_script.h"

#include "game/fishing/fish_script.h"
#include "platform/core/registry.h"

TL_REGISTER_COMPONENT(LureScript) {
    c.field("bittenFish", &LureScript::bittenFish);
}
