/*
 * Carries out a call named in data. GameObject calls switch the target directly; other classes go
 * through the registry for the operation, then need a live instance to run it on. Failure at any
 * of these steps returns false.
 */
#include "platform/core/call.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace tl {

std::string Call::describe() const {
    std::string s = cls + "." + op;
    if (hasArg) {
        s += '(';
        s += std::to_string(arg);
        s += ')';
    }
    return s;
}

bool Call::invoke(Engine& engine) const {
    if (cls == "GameObject") {
        GameObject* t = target.get();
        if (!t) return false;
        t->SetActive(arg != 0);
        return true;
    }
    const ClassInfo* info = Registry::instance().find(cls);
    const OpInfo* o = info ? info->op(op) : nullptr;
    if (!o) return false;
    Component* c = nullptr;
    if (hasTarget) {
        // The search runs on after a match, so among several live components of the class the last
        // is called.
        if (GameObject* t = target.get())
            for (auto& comp : t->components())
                if (comp->classInfo() == info && comp->alive()) c = comp.get();
    } else {
        c = engine.findComponent(cls);
    }
    if (!c) {
        engine.log().info("button call " + describe() + ": no live instance");
        return false;
    }
    o->call(info->self(c), arg);
    return true;
}

}  // namespace tl
