#include "platform/input/input_action.h"

namespace tl {

std::vector<InputAction> BuiltInInputActions() {
    return {{"MoveForward", ""}, {"MoveBackward", ""}, {"MoveLeft", ""},
            {"MoveRight", ""},   {"Submit", ""},       {"Fullscreen", ""}};
}

namespace {
// Filled by static initialisers before main, like the class registry; read-only after.
std::vector<InputAction>& Table() {
    static std::vector<InputAction> table = BuiltInInputActions();
    return table;
}
}  // namespace

bool RegisterInputActions(const std::vector<InputAction>& actions) {
    Table().insert(Table().end(), actions.begin(), actions.end());
    return true;
}

const std::vector<InputAction>& AllInputActions() {
    return Table();
}

}  // namespace tl
