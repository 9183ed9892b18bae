/*
 * Registers the reel's line state so its fields are reachable by name.
 */
#include "game/fishing/reel.h"

#include "platform/core/registry.h"

TL_REGISTER_RECORD(Reel) {
    c.field("featherFactor", &Reel::featherFactor);
    c.field("lineLength", &Reel::lineLength);
    c.field("casting", &Reel::casting);
}
