// The command line's --autoplay: the angler bot plays the chosen levels and
// prints one line per run and a summary per mode.
#pragma once

#include <functional>

#include "app/options.h"

namespace tl {
class Engine;
}

// Plays every run of the selection (--mode M, --level L, each 0 for all) --runs
// times over; frame runs one frame of the game. Returns the exit status: 0 when
// every run got to play its level, 1 when one could not, 2 for a bad selection.
int RunAutoplay(tl::Engine& engine, const AppOptions& options, const std::function<float()>& frame);
