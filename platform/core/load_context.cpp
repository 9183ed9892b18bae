/*
 * Builds load error messages that name the file, object and field, and turns a failed object
 * lookup into such an error.
 */
#include "platform/core/load_context.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace tl {

std::string LoadContext::where() const {
    std::string w = file;
    const std::string path = !objectPath.empty() ? objectPath : pathOf ? pathOf->path() : "";
    if (!path.empty()) w += ": object '" + path + "'";
    if (!field.empty()) w += ": field '" + field + "'";
    return w;
}

void LoadContext::fail(const std::string& problem) const {
    throw LoadError(where() + ": " + problem);
}

GameObject& LoadContext::object(std::string_view path) const {
    // An unset resolve counts as not found; fail throws, so go is never null below it.
    GameObject* go = resolve ? resolve(path) : nullptr;
    if (!go) fail("no object at path '" + std::string(path) + "'");
    return *go;
}

}  // namespace tl
