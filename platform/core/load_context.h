// What a field needs while a scene or template file is being turned into objects:
// where it is (for error messages) and how to find the objects it refers to.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tl {

class Engine;
class GameObject;

struct LoadContext {
    Engine& engine;
    std::string file;
    std::string objectPath;
    std::string field;
    // Finds an object by path; null when there is none.
    std::function<GameObject*(std::string_view)> resolve;
    // Named in errors by its path, worked out only for an error, when objectPath is
    // empty: loads that go well never pay for every object's path.
    const GameObject* pathOf = nullptr;

    [[noreturn]] void fail(const std::string& problem) const;
    // The object at path, or a load error naming it.
    GameObject& object(std::string_view path) const;
    std::string where() const;
};

}  // namespace tl
