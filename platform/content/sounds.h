// Synthesised sound clips any game could use: footsteps, a UI click, a coin. The tools
// they are made with (platform/content/detail/synth.h) make a game's own sounds too.
// Deterministic: the same arguments give the same samples. One-shots are mono at
// 44.1 kHz, fade in and out over a few milliseconds (no click at either end) and peak at
// or below 0.9.
#pragma once

#include "platform/core/clip_data.h"

namespace tl {

constexpr int kFootstepVariants = 4;

/// A footstep: variants 0 and 1 on grass, 2 and 3 on gravel.
ClipData footstep(int variant);
/// UI click.
ClipData click();
/// A coin is earned: two bright notes.
ClipData coin();

// How long each one-shot lasts, known without making it (a headless run makes none).
inline constexpr float kClickSeconds = 0.04f;
inline constexpr float kCoinSeconds = 0.5f;
float footstepSeconds(int variant);
/// What a one-shot of that many seconds gives.
ClipShape oneShotShape(float seconds);

}  // namespace tl
