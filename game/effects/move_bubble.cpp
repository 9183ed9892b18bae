/*
 * Only registers three position fields by name; no code here moves anything.
 */
#include "game/effects/move_bubble.h"

#include "platform/core/registry.h"

TL_REGISTER_COMPONENT(MoveBubble) {
    c.field("vec2Position", &MoveBubble::vec2Position);
    c.field("startPos", &MoveBubble::startPos);
    c.field("EndPos", &MoveBubble::EndPos);
}
