// A thing the player does that keys and controller buttons are bound to. Its keys come
// from the setting "input.key.<name>" (a list of key names); pressing any of them holds
// the key the game reads for the action, so game code and scene data name that key and
// never the player's choice.
#pragma once

#include <string>
#include <vector>

namespace tl {

struct InputAction {
    std::string name;   // "Throw"; also the settings key's last part
    std::string reads;  // the key the game asks input for ("space"); empty: `name`

    const std::string& readKey() const { return reads.empty() ? name : reads; }
};

/// The engine's own actions: MoveForward, MoveBackward, MoveLeft and MoveRight (they make
/// the "Vertical" and "Horizontal" axes and move the interface's focus), Submit
/// (presses the focused button) and Fullscreen (the window's full-screen switch).
std::vector<InputAction> BuiltInInputActions();

/// The game's actions, added once at start-up from a static initialiser. Returns true so
/// it can initialise a constant.
bool RegisterInputActions(const std::vector<InputAction>& actions);
/// The built-in actions, then the registered ones in registration order.
const std::vector<InputAction>& AllInputActions();

}  // namespace tl
