// Synthesised sound clips: splashes, footsteps, UI and fishing cues, and the calm music
// loop. Deterministic: the same arguments give the same samples. One-shots are mono at
// 44.1 kHz, fade in and out over a few milliseconds (no click at either end) and peak at
// or below 0.9. The music loop instead wraps around seamlessly.
#pragma once

#include <cstdint>

#include "platform/core/clip_data.h"

namespace tl {

constexpr int kSplashVariants = 3;
constexpr int kFootstepVariants = 4;

/// Something dropping into the water (lure, bobber): a plop and spray. variant 0 to 2.
ClipData splashIn(int variant);
/// A fish pulled out of the water: a bigger spray and dripping. variant 0 to 2.
ClipData splashOut(int variant);
/// A footstep: variants 0 and 1 on grass, 2 and 3 on gravel.
ClipData footstep(int variant);
/// A gentle pentatonic tune of plucks over a pad: 8 bars at 120 bpm, exactly 16 s, made
/// to loop (its end runs straight into its start).
ClipData calmMusicLoop(uint32_t seed = 1);
/// What calmMusicLoop gives, without making it.
ClipShape calmMusicShape();
/// UI click.
ClipData click();
/// A fish has noticed the lure: a short, soft rising blip.
ClipData chaseTell();
/// A fish bites: a sharper double tick.
ClipData biteTell();
/// A fish is landed: a rising arpeggio and a chord.
ClipData catchJingle();
/// A coin is earned: two bright notes.
ClipData coin();

// How long each one-shot lasts, known without making it (a headless run makes none).
inline constexpr float kClickSeconds = 0.04f;
inline constexpr float kChaseTellSeconds = 0.25f;
inline constexpr float kBiteTellSeconds = 0.22f;
inline constexpr float kCatchJingleSeconds = 1.4f;
inline constexpr float kCoinSeconds = 0.5f;
float splashInSeconds(int variant);
float splashOutSeconds(int variant);
float footstepSeconds(int variant);
/// What a one-shot of that many seconds gives.
ClipShape oneShotShape(float seconds);

}  // namespace tl
