// The game's input actions and the keys they hold: game code and scene data name the
// read key ("space", "Throw"), the player binds device keys to the action in the
// settings ("input.key.Walk"). Registered with the engine at start-up.
#pragma once

namespace InputActions {

// The keys the game reads for actions, as buttons and code name them.
inline constexpr const char* Walk = "space";  // walks; lets a hooked fish go; "Jump"
inline constexpr const char* Cast = "mouse 1";
inline constexpr const char* Back = "escape";  // the phone's back key
inline constexpr const char* Throw = "Throw";
inline constexpr const char* LineOut = "LineOut";
inline constexpr const char* ReelIn = "ReelIn";
inline constexpr const char* Pause = "Pause";
inline constexpr const char* Help = "Help";

}  // namespace InputActions
