// An object description's own keys (tag, layer, active, position, rotation, scale),
// as the scene and template plans keep them to build the object again without its
// description. The builder has read the description without a fault first, so
// reading them here cannot fail.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace tl {

class GameObject;
struct LoadContext;

struct ObjectKeys {
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position, scale;
    std::optional<Quat> rotation;

    /// Keeps `value` when `key` is one of these keys; ignores any other key.
    void read(const std::string& key, const nlohmann::json& value, LoadContext& ctx);
    /// Sets the keys given on an object the builder made, in the builder's order.
    void applyTo(GameObject& go) const;
};

}  // namespace tl
