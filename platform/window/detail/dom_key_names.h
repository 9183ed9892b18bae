// Key names of the page's keyboard events: the DOM's physical key codes ("KeyW",
// "Space", "ArrowUp", "ShiftLeft") in the names bindings use ("w", "space", "up",
// "left shift"); a phone's back button reads as "escape".
#pragma once

#include <string>

namespace tl::detail {

/// Empty for codes with no name.
std::string DomKeyName(const std::string& code);

}  // namespace tl::detail
