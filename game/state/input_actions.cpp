/*
 * Registers the game's action names with the engine during static initialization, as a side effect
 * of initializing a constant.
 */
#include "game/state/input_actions.h"

#include "platform/input/input_action.h"

namespace {

[[maybe_unused]] const bool kRegistered = tl::RegisterInputActions({
    {"Walk", InputActions::Walk},
    {"Cast", InputActions::Cast},
    {"Back", InputActions::Back},
    {"Throw", ""},
    {"LineOut", ""},
    {"ReelIn", ""},
    {"Pause", ""},
    {"Help", ""},
});

}  // namespace
