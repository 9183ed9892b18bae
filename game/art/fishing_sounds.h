// The game's fishing cues, synthesised: the lure landing, a fish landed, the tells of
// a fish that chases and bites, and the jingle of a catch. Deterministic: the same
// arguments give the same samples. Mono at 44.1 kHz, like every one-shot of the
// engine's (see platform/content/sounds.h): a fade at either end, a peak at or below
// 0.9.
#pragma once

#include "platform/core/clip_data.h"

namespace tl {

constexpr int kSplashVariants = 3;

/// Something dropping into the water (lure, bobber): a plop and spray. variant 0 to 2.
ClipData splashIn(int variant);
/// A fish pulled out of the water: a bigger spray and dripping. variant 0 to 2.
ClipData splashOut(int variant);
/// A fish has noticed the lure: a short, soft rising blip.
ClipData chaseTell();
/// A fish bites: a sharper double tick.
ClipData biteTell();
/// A fish is landed: a rising arpeggio and a chord.
ClipData catchJingle();

// How long each lasts, known without making it (a headless run makes none).
inline constexpr float kChaseTellSeconds = 0.25f;
inline constexpr float kBiteTellSeconds = 0.22f;
inline constexpr float kCatchJingleSeconds = 1.4f;
float splashInSeconds(int variant);
float splashOutSeconds(int variant);

}  // namespace tl
