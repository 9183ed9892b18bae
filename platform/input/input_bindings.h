// Which keys and controller buttons do what: every action's keys from the settings
// ("input.key.Throw": ["f", "joystick button 2"]), checked once, and the translation of
// device keys into the keys the game reads. The window's input backend reports device
// keys here. A device key also reaches the game as itself ("d" moves right and reads as
// "d"), except where the name is the read key of an action with bindings: "space"
// rebound away from walking no longer walks.
//
// Refused, each with one error line naming the setting: a name no device has, a key
// that another action already holds (the earlier action in the table keeps it), a value
// that is not a list of names. An action with no key (none set, or none usable) whose
// read key is itself a device key ("space") answers to that key, unless another action
// took it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/input/input_action.h"

namespace tl {

class Engine;
class Settings;

class InputBindings : public EngineSystem {
public:
    /// Loads AllInputActions() from the engine's settings.
    explicit InputBindings(Engine& engine);

    /// Replaces the table; returns the problems found (each also logged).
    std::vector<std::string> load(const Settings& settings,
                                  const std::vector<InputAction>& actions);

    /// Backend side: a device key or button went down or up.
    void setPhysical(const std::string& key, bool held);
    /// Forgets every device key held (the game lost focus).
    void releaseAll() { held_.clear(); }

    /// The action a read key (or an action name) belongs to; null for none.
    const InputAction* actionFor(const std::string& key) const;
    /// The device keys that hold this read key (or action), in settings order.
    std::vector<std::string> keysOf(const std::string& key) const;
    /// The cap of the first keyboard key that holds it ("SPACE"); a keyboard key no
    /// action claims is its own cap; empty when no keyboard key reaches it.
    std::string keyCap(const std::string& key) const;

private:
    struct Bound {
        InputAction action;
        std::vector<std::string> keys;
    };
    void bindAction(const Settings& settings, const InputAction& action,
                    std::vector<std::string>& problems);
    const Bound* boundFor(const std::string& key) const;

    Engine& engine_;
    std::vector<Bound> table_;
    std::map<std::string, std::string> readKeyOf_;  // device key -> the key it holds
    std::map<std::string, std::string> ownerOf_;    // device key -> action name
    std::set<std::string> reserved_;                // read keys only their bindings hold
    std::set<std::string> held_;                    // device keys down
};

}  // namespace tl
