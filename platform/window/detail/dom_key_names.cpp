/*
 * Translates a browser's keyboard event code, which names a physical key and not the character it
 * types, into a lower-case key name. Irregular names come from a fixed table; letters, digits,
 * keypad digits and function keys are built from what follows their prefix. A code that fits
 * neither gives an empty string. The result depends on the code alone.
 */
#include "platform/window/detail/dom_key_names.h"

#include <cctype>
#include <map>

namespace tl::detail {

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and plain char may be signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What is after `prefix` in `code`, or empty.
std::string After(const std::string& code, const std::string& prefix) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test that does not scan the rest of the string. A code equal to the prefix also gives an
    // empty string, just like a mismatch, so callers must check the length of what they get.
    return code.rfind(prefix, 0) == 0 ? code.substr(prefix.size()) : std::string();
}

}  // namespace

std::string DomKeyName(const std::string& code) {
    // Built on the first call and only read afterwards. Left and right modifiers keep separate
    // names, and so do keypad operators and their main-block twins: "Minus" gives "-" but
    // "NumpadSubtract" gives "keypad -". Names need not be unique, as "Escape" and "BrowserBack"
    // both give "escape", so the table cannot simply be turned round to find a code from a name.
    static const std::map<std::string, std::string> kNamed = {{"Space", "space"},
                                                              {"Enter", "return"},
                                                              {"Escape", "escape"},
                                                              {"BrowserBack", "escape"},
                                                              {"Backspace", "backspace"},
                                                              {"Tab", "tab"},
                                                              {"ArrowUp", "up"},
                                                              {"ArrowDown", "down"},
                                                              {"ArrowLeft", "left"},
                                                              {"ArrowRight", "right"},
                                                              {"ShiftLeft", "left shift"},
                                                              {"ShiftRight", "right shift"},
                                                              {"ControlLeft", "left ctrl"},
                                                              {"ControlRight", "right ctrl"},
                                                              {"AltLeft", "left alt"},
                                                              {"AltRight", "right alt"},
                                                              {"MetaLeft", "left gui"},
                                                              {"MetaRight", "right gui"},
                                                              {"CapsLock", "capslock"},
                                                              {"Insert", "insert"},
                                                              {"Delete", "delete"},
                                                              {"Home", "home"},
                                                              {"End", "end"},
                                                              {"PageUp", "pageup"},
                                                              {"PageDown", "pagedown"},
                                                              {"PrintScreen", "printscreen"},
                                                              {"ScrollLock", "scrolllock"},
                                                              {"Pause", "pause"},
                                                              {"NumLock", "numlock"},
                                                              {"ContextMenu", "menu"},
                                                              {"NumpadEnter", "keypad enter"},
                                                              {"NumpadAdd", "keypad +"},
                                                              {"NumpadSubtract", "keypad -"},
                                                              {"NumpadMultiply", "keypad *"},
                                                              {"NumpadDivide", "keypad /"},
                                                              {"NumpadDecimal", "keypad ."},
                                                              {"NumpadEqual", "keypad ="},
                                                              {"Minus", "-"},
                                                              {"Equal", "="},
                                                              {"BracketLeft", "["},
                                                              {"BracketRight", "]"},
                                                              {"Backslash", "\\"},
                                                              {"Semicolon", ";"},
                                                              {"Quote", "'"},
                                                              {"Backquote", "`"},
                                                              {"Comma", ","},
                                                              {"Period", "."},
                                                              {"Slash", "/"}};
    if (auto it = kNamed.find(code); it != kNamed.end()) return it->second;
    // "KeyA" leaves "A" and gives "a". The length test comes first, so the first character is read
    // only when there is exactly one.
    if (std::string k = After(code, "Key"); k.size() == 1 && std::isalpha(k[0])) return Lower(k);
    // "Digit7" gives "7", the key's own digit, whatever character the keyboard layout puts on it.
    if (std::string d = After(code, "Digit"); d.size() == 1 && std::isdigit(d[0])) return d;
    // "Numpad7" gives "keypad 7", which keeps it apart from the main row's "7". Codes such as
    // "NumpadAdd" leave more than one character and fail here, so each of them needs its entry in
    // the table.
    if (std::string d = After(code, "Numpad"); d.size() == 1 && std::isdigit(d[0]))
        return "keypad " + d;
    // One or two characters may follow the F, and checking the first and the last covers both
    // lengths. "F5" leaves "5", where both checks read the same character, and "F12" leaves "12".
    // "Fn" leaves "n" and is turned down. The emptiness test must stay ahead of the others, since
    // back() on an empty string is undefined.
    if (std::string f = After(code, "F");
        !f.empty() && f.size() <= 2 && std::isdigit(f[0]) && std::isdigit(f.back()))
        return "f" + f;
    // An empty code ends up here too, as it is not in the table and matches no prefix.
    return {};
}

}  // namespace tl::detail
