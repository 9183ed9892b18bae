/*
 * Parses an object's keys into typed optionals, then writes just those present onto a built
 * object, so an absent key leaves the object's own value alone.
 */
#include "platform/core/object_keys.h"

#include <nlohmann/json.hpp>

#include "platform/core/field_traits.h"
#include "platform/core/game_object.h"
#include "platform/core/load_context.h"

namespace tl {

void ObjectKeys::read(const std::string& key, const nlohmann::json& v, LoadContext& ctx) {
    if (key == "tag") tag = v.get<std::string>();
    if (key == "layer") layer = v.get<int>();
    if (key == "active") active = v.get<bool>();
    if (key == "position") position = JsonVec3(v, ctx);
    // The Euler degrees become a quaternion here, so applyTo has no conversion left to do.
    if (key == "rotation") rotation = QuatFromEuler(JsonVec3(v, ctx));
    // A bare number scales evenly: 2 becomes (2, 2, 2).
    if (key == "scale") scale = v.is_number() ? Vec3(v.get<float>()) : JsonVec3(v, ctx);
}

void ObjectKeys::applyTo(GameObject& go) const {
    if (tag) go.tag = *tag;
    if (layer) go.layer = *layer;
    if (active) go.activeSelf_ = *active;
    if (position) go.transform().setLocalPosition(*position);
    if (rotation) go.transform().setLocalRotation(*rotation);
    if (scale) go.transform().setLocalScale(*scale);
}

}  // namespace tl
