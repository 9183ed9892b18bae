// A call wired in data: "GameManager.Pause" or {"call": "MenuManager.ModeBtns",
// "arg": 3, "target": "Canvas/Menu"}. Without a target the first live, enabled
// instance of the class is called, as the driver does; "GameObject.SetActive" with
// an arg of 0 or 1 switches the target object itself.
#pragma once

#include <string>

#include "platform/core/object.h"

namespace tl {

class Engine;
class GameObject;

struct Call {
    std::string cls;
    std::string op;
    int arg = 0;
    bool hasArg = false;
    Ref<GameObject> target;
    bool hasTarget = false;

    // False (and a log line) when nothing could be called.
    bool invoke(Engine& engine) const;
    std::string describe() const;
};

}  // namespace tl
