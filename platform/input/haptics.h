// Rumble of the game controller: short pulses of its two motors (low: the heavy one,
// high: the light one), each 0..1, for a number of milliseconds. The window hands in
// a device that reaches the opened controllers; without one (headless, no pad) pulses
// are only recorded. Setting "input.rumble" (default true) turns rumble off; tests read
// the record of what was sent.
#pragma once

#include <deque>
#include <functional>

#include "platform/core/engine_system.h"

namespace tl {

class Engine;

class Haptics : public EngineSystem {
public:
    struct Pulse {
        float low = 0;
        float high = 0;
        int ms = 0;
    };
    /// Sends a pulse to every opened controller; false when none was reached.
    using Device = std::function<bool(const Pulse&)>;

    explicit Haptics(Engine& engine);

    /// Strengths are clamped to 0..1 and the length to 0..5000 ms. True when the pulse
    /// was sent (and recorded); false when rumble is off, the application is paused or
    /// the pulse is empty.
    bool rumble(float low, float high, int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    void setDevice(Device device) { device_ = std::move(device); }
    bool hasDevice() const { return static_cast<bool>(device_); }

    /// The pulses sent, oldest first: the last kKeptPulses of them, as a session of
    /// hours sends hundreds of thousands.
    static constexpr size_t kKeptPulses = 1024;
    const std::deque<Pulse>& pulses() const { return pulses_; }
    void clearPulses() { pulses_.clear(); }

    /// A pulse must not outlast the player leaving the game.
    void onApplicationPause(bool paused) override;

private:
    Engine& engine_;
    Device device_;
    std::deque<Pulse> pulses_;
    bool enabled_ = true;
};

}  // namespace tl
