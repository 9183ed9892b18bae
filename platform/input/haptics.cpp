/*
 * Filters and clamps rumble requests, records the accepted ones and passes them to the device.
 */
#include "platform/input/haptics.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace tl {

namespace {
constexpr int kLongestPulseMs = 5000;
}

Haptics::Haptics(Engine& engine)
    : engine_(engine), enabled_(engine.settings.getBool("input.rumble", true)) {}

bool Haptics::rumble(float low, float high, int ms) {
    if (!enabled_ || engine_.applicationPaused()) return false;
    const Pulse p{std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f),
                  std::clamp(ms, 0, kLongestPulseMs)};
    // Tested after clamping, so a negative length or strength counts as zero.
    if (p.ms == 0 || (p.low == 0 && p.high == 0)) return false;
    pulses_.push_back(p);
    if (pulses_.size() > kKeptPulses) pulses_.pop_front();
    // The pulse is already recorded, and the call returns true with or without a device.
    if (device_) device_(p);
    return true;
}

void Haptics::onApplicationPause(bool paused) {
    // A zero pulse stops the motors at once.
    if (paused && device_) device_(Pulse{});
}

}  // namespace tl
