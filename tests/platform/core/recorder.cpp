/*
 * Defines the static members of both components and registers their fields and calls under the
 * names scenes use.
 */
#include "recorder.h"

#include "platform/core/registry.h"

CallLog* Recorder::log = nullptr;
tl::Ref<Keeper> Keeper::instance;

TL_REGISTER_COMPONENT(Recorder) {
    c.field("label", &Recorder::label);
    c.op("Ping", &Recorder::Ping);
    c.op("PingWith", &Recorder::PingWith);
}

TL_REGISTER_COMPONENT(Keeper) { c.field("value", &Keeper::value); }
