/*
 * Classifies key names and shortens them for display. Both public lookups lower-case the name
 * first, so callers may pass any case. KindOfKey tries the numbered mouse and controller forms
 * before the keyboard, and NumberAfter does the parsing for all the numbered names.
 */
#include "platform/input/key_name.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <set>

namespace tl {
namespace {

// The button limits are counts of ids starting at 0, so "mouse 7" passes and "mouse 8" does not.
// The function key limit is itself a valid number: "f24" passes.
constexpr int kMouseButtons = 8;
constexpr int kControllerButtons = 21;  // the buttons a standard controller layout has
constexpr int kFunctionKeys = 24;

std::string Lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "mouse 3" with prefix "mouse " gives 3; -1 when the rest is not a small number.
int NumberAfter(const std::string& name, const std::string& prefix) {
    // A bare prefix is refused, so "f" is left to be recognised as a letter.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return -1;
    int n = -1;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [p, ec] = std::from_chars(first, last, n);
    // The whole rest must be digits: "mouse 3a" stops early and gives -1, as does a number too
    // large for int. A minus sign does parse, so callers must test the range themselves.
    return ec == std::errc() && p == last ? n : -1;
}

// The keyboard's keys by the names every backend reports them under (lower case):
// the desktop's window library and the page's key codes map onto these.
bool IsKeyboardKey(const std::string& name) {
    static const std::set<std::string> kNamed = {
        "return",   "escape",      "backspace",   "tab",        "space",
        "capslock", "printscreen", "scrolllock",  "pause",      "insert",
        "home",     "pageup",      "delete",      "end",        "pagedown",
        "right",    "left",        "down",        "up",         "numlock",
        "keypad /", "keypad *",    "keypad -",    "keypad +",   "keypad enter",
        "keypad .", "keypad =",    "left ctrl",   "left shift", "left alt",
        "left gui", "right ctrl",  "right shift", "right alt",  "right gui",
        "menu",     "application", "-",           "=",          "[",
        "]",        "\\",          "#",           ";",          "'",
        "`",        ",",           ".",           "/",          "ac back"};
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return true;
    // "f0" fails this test and falls through to the named keys, where it is not found.
    if (int n = NumberAfter(name, "f"); n >= 1) return n <= kFunctionKeys;
    // The length test allows one digit after the seven-character prefix, so "keypad 5" passes and
    // "keypad 05" does not. "keypad +" yields -1 and is looked up by name below.
    if (int n = NumberAfter(name, "keypad "); n >= 0) return n <= 9 && name.size() == 8;
    return kNamed.count(name) > 0;
}

}  // namespace

std::string NormalKeyName(const std::string& name) {
    return Lower(name);
}

KeyKind KindOfKey(const std::string& raw) {
    const std::string name = NormalKeyName(raw);
    // A number out of range ends the search as Unknown without trying the keyboard.
    if (int n = NumberAfter(name, "mouse "); n >= 0)
        return n < kMouseButtons ? KeyKind::Mouse : KeyKind::Unknown;
    if (int n = NumberAfter(name, "joystick button "); n >= 0)
        return n < kControllerButtons ? KeyKind::Controller : KeyKind::Unknown;
    return IsKeyboardKey(name) ? KeyKind::Keyboard : KeyKind::Unknown;
}

std::string KeyCapText(const std::string& raw) {
    static const std::map<std::string, std::string> kShort = {
        {"escape", "ESC"},       {"return", "ENTER"},      {"backspace", "BKSP"},
        {"left shift", "SHIFT"}, {"right shift", "SHIFT"}, {"left ctrl", "CTRL"},
        {"right ctrl", "CTRL"},  {"left alt", "ALT"},      {"right alt", "ALT"},
        {"page up", "PGUP"},     {"page down", "PGDN"},    {"delete", "DEL"},
        {"insert", "INS"}};
    const std::string name = NormalKeyName(raw);
    // Left and right modifiers share one cap, so a cap cannot be turned back into a key name.
    if (auto it = kShort.find(name); it != kShort.end()) return it->second;
    std::string cap = name;
    for (char& c : cap) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return cap;
}

}  // namespace tl
