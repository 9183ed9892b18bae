/*
 * Turns the settings' key lists into lookup tables, then uses them to translate device keys into
 * the keys the game reads. load rebuilds the tables through bindAction, one action at a time in
 * table order; setPhysical consults them on each key change and passes the result to the engine's
 * input. The remaining methods answer which keys an action has and what to print for them.
 */
#include "platform/input/input_bindings.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/key_name.h"

namespace tl {

InputBindings::InputBindings(Engine& engine) : engine_(engine) {
    load(engine.settings, AllInputActions());
}

std::vector<std::string> InputBindings::load(const Settings& settings,
                                             const std::vector<InputAction>& actions) {
    table_.clear();
    readKeyOf_.clear();
    ownerOf_.clear();
    reserved_.clear();
    held_.clear();
    std::vector<std::string> problems;
    for (const InputAction& a : actions) bindAction(settings, a, problems);
    // This needs a second pass: whether an action's read key is still free is known only after the
    // later actions have claimed theirs.
    for (const Bound& b : table_) {
        // An action the settings do not mention answers to its own key, quietly.
        if (!b.keys.empty() || !settings.has("input.key." + b.action.name)) continue;
        const std::string& read = b.action.readKey();
        if (KindOfKey(read) != KeyKind::Unknown && !ownerOf_.count(read))
            problems.push_back(b.action.name + " has no key of its own; it keeps '" + read + "'");
        else
            problems.push_back(b.action.name + " has no key");
    }
    for (const std::string& p : problems) engine_.log().error("input: " + p);
    return problems;
}

void InputBindings::bindAction(const Settings& settings, const InputAction& action,
                               std::vector<std::string>& problems) {
    const std::string setting = "input.key." + action.name;
    Bound bound{action, {}};
    const nlohmann::json* list = settings.find(setting);
    if (!list) {
        table_.push_back(std::move(bound));  // see load()
        return;
    }
    // One entry that is not a string refuses the whole list, and the action ends up with no keys.
    if (!list->is_array() ||
        !std::all_of(list->begin(), list->end(), [](auto& k) { return k.is_string(); })) {
        problems.push_back(setting + ": expected a list of key names like [\"space\"], not " +
                           list->dump());
    } else {
        for (const auto& entry : *list) {
            const std::string raw = entry.get<std::string>();
            const std::string key = NormalKeyName(raw);
            if (KindOfKey(key) == KeyKind::Unknown) {
                problems.push_back(setting + ": unknown key '" + raw + "'");
                continue;
            }
            auto owner = ownerOf_.find(key);
            // A key listed twice for the same action, such as "Space" and "space", is dropped
            // without a problem.
            if (owner != ownerOf_.end() && owner->second == action.name) continue;
            if (owner != ownerOf_.end()) {
                problems.push_back(setting + ": '" + key + "' is already bound to " +
                                   owner->second + "; one key cannot do two things, so " +
                                   action.name + " does not get it");
                continue;
            }
            // The first action to get here owns the key, so the order of the actions settles
            // conflicts.
            ownerOf_[key] = action.name;
            readKeyOf_[key] = action.readKey();
            bound.keys.push_back(key);
        }
    }
    // Only an action that got a key reserves its read key. With "f" bound to an action reading
    // "space", the space bar stops acting as "space"; with no usable key it goes on working.
    if (!bound.keys.empty()) reserved_.insert(action.readKey());
    // Stored even without keys, so that load() can report it and lookups by name still find it.
    table_.push_back(std::move(bound));
}

void InputBindings::setPhysical(const std::string& key, bool held) {
    // count is 0 or 1 here, so this drops repeated reports of a state already known.
    if (held_.count(key) == static_cast<size_t>(held)) return;
    // held_ has to change before the search below, which works out the read key's state from it.
    if (held)
        held_.insert(key);
    else
        held_.erase(key);
    // A key reaches the game as itself too, unless an action's bindings own that name.
    if (!reserved_.count(key)) engine_.input.setKey(key, held);
    auto it = readKeyOf_.find(key);
    if (it == readKeyOf_.end()) return;
    // Held while any of its keys is.
    const std::string& read = it->second;
    // If "f" and "joystick button 2" both hold "space", letting go of "f" leaves "space" down
    // until the button is up too.
    const bool any = std::any_of(held_.begin(), held_.end(), [&](const std::string& k) {
        auto r = readKeyOf_.find(k);
        return r != readKeyOf_.end() && r->second == read;
    });
    engine_.input.setKey(read, any);
}

const InputBindings::Bound* InputBindings::boundFor(const std::string& key) const {
    // Matches a read key or an action name; when several actions fit, the earliest in the table
    // wins.
    for (const Bound& b : table_)
        if (b.action.readKey() == key || b.action.name == key) return &b;
    return nullptr;
}

const InputAction* InputBindings::actionFor(const std::string& key) const {
    const Bound* b = boundFor(key);
    return b ? &b->action : nullptr;
}

std::vector<std::string> InputBindings::keysOf(const std::string& key) const {
    const Bound* b = boundFor(key);
    return b ? b->keys : std::vector<std::string>{};
}

std::string InputBindings::keyCap(const std::string& key) const {
    if (const Bound* b = boundFor(key)) {
        for (const std::string& k : b->keys)
            if (KindOfKey(k) == KeyKind::Keyboard) return KeyCapText(k);
        // An action left without keys still answers to its own key, if nobody took it.
        const std::string& read = b->action.readKey();
        // An action reading "space" with no keys shows "SPACE", but shows nothing once another
        // action owns that key.
        if (b->keys.empty() && KindOfKey(read) == KeyKind::Keyboard && !ownerOf_.count(read))
            return KeyCapText(read);
        return {};
    }
    // No action is read or named by this key. It may still be bound to one: "d" bound to MoveRight
    // reaches the game as "d" as well, so its cap is "D".
    if (KindOfKey(key) == KeyKind::Keyboard && !reserved_.count(key)) return KeyCapText(key);
    return {};
}

}  // namespace tl
