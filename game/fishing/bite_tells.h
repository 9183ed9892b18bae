// What the player hears and, with a game controller, feels when a fish goes for the
// lure: a soft tick and a light pulse as it starts to chase, a sharp double tick and a
// strong pulse as it bites, a jingle and a pulse as it is landed. The fish calls each
// once, at the change of its state; a chase while another fish is hooked is not told.
// The bite is also shown at the lure (its BiteShow), in the same frame.
// Rumble follows the "input.rumble" setting and sound the game's sound switch.
#pragma once

class FishScript;

void OnChaseStarted(FishScript& fish);
void OnBite(FishScript& fish);
void OnCatch(FishScript& fish);

// The pulses, as (low motor, high motor, milliseconds).
namespace BiteTells {
struct Pulse {
    float low, high;
    int ms;
};
inline constexpr Pulse kChase{0.10f, 0.30f, 90};
inline constexpr Pulse kBite{0.75f, 1.00f, 240};
inline constexpr Pulse kCatch{0.45f, 0.60f, 160};
}  // namespace BiteTells
