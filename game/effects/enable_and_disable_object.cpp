/*
 * Passes its own enable and disable on to each listed object, skipping references that are empty
 * or already destroyed.
 */
#include "game/effects/enable_and_disable_object.h"

#include "platform/core/registry.h"

TL_REGISTER_COMPONENT(EnableAndDisableObject) {
    c.field("obj", &EnableAndDisableObject::obj);
}

void EnableAndDisableObject::OnEnable() {
    for (auto& o : obj)
        if (o) o->SetActive(true);
}

void EnableAndDisableObject::OnDisable() {
    for (auto& o : obj)
        if (o) o->SetActive(false);
}
