#pragma once

#include "app/options.h"

// Sets up the engine for the options and runs the game; returns the exit status.
int RunApp(const AppOptions& options);
