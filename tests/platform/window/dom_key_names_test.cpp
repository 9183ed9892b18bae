/*
 * Checks how browser key codes turn into the names the bindings use: a known code must give a name
 * that KindOfKey accepts as a keyboard key, and an unknown one an empty name.
 */
#include "platform/window/detail/dom_key_names.h"

#include <gtest/gtest.h>

#include "platform/input/key_name.h"

namespace {

// BrowserBack shares the name of Escape, so both reach the same binding.
TEST(DomKeyNamesTest, CodesReadAsTheBindingsNames) {
    const struct {
        const char* code;
        const char* name;
    } cases[] = {{"KeyW", "w"},
                 {"KeyA", "a"},
                 {"Digit7", "7"},
                 {"Space", "space"},
                 {"Enter", "return"},
                 {"Escape", "escape"},
                 {"BrowserBack", "escape"},
                 {"ArrowUp", "up"},
                 {"ArrowLeft", "left"},
                 {"ShiftLeft", "left shift"},
                 {"F11", "f11"},
                 {"F1", "f1"},
                 {"Numpad4", "keypad 4"},
                 {"NumpadEnter", "keypad enter"},
                 {"PageDown", "pagedown"},
                 {"Backslash", "\\"}};
    for (const auto& c : cases) {
        EXPECT_EQ(tl::detail::DomKeyName(c.code), c.name) << c.code;
        EXPECT_EQ(tl::KindOfKey(c.name), tl::KeyKind::Keyboard) << c.name;
    }
}

// Most of these are near misses: a known prefix with nothing, too much or no number after it.
TEST(DomKeyNamesTest, UnknownCodesHaveNoName) {
    for (const char* code :
         {"", "Key", "KeyAB", "Digit", "F", "Fn", "FX1", "Lang1", "Unidentified"})
        EXPECT_EQ(tl::detail::DomKeyName(code), "") << code;
}

}  // namespace
