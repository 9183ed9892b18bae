/*
 * Starts the object's animation on each enable; an object without one is left alone.
 */
#include "game/menu/play_on_enable.h"

#include "platform/animation/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

void PlayOnEnable::OnEnable() {
    if (auto* animation = gameObject().GetComponent<tl::Animation>()) animation->Play();
}

TL_REGISTER_COMPONENT(PlayOnEnable) {}
