// Names of keys and buttons as bindings write them: keyboard keys by their usual name
// in lower case ("space", "escape", "left shift", "f", "keypad 1", "f11"), "mouse N" (0 left, 1
// right, 2 middle) and "joystick button N" (a game controller's buttons: 0 A, 1 B, 2 X, 3 Y, 4
// back, 6 start, 9 left shoulder, 10 right shoulder, 11-14 pad up, down, left, right).
#pragma once

#include <string>

namespace tl {

enum class KeyKind { Unknown, Keyboard, Mouse, Controller };

/// What kind of key the name is; Unknown for names no device produces.
KeyKind KindOfKey(const std::string& name);
/// The name in the spelling input reports it ("Space" -> "space").
std::string NormalKeyName(const std::string& name);
/// Short text for a key cap: "SPACE", "ESC", "ENTER", "F", "SHIFT".
std::string KeyCapText(const std::string& name);

}  // namespace tl
