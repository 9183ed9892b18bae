// One piece of a multi-part model (figure, rod, boat, tree): its mesh, the colour of its
// material, and the point it turns about when animated.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/mesh_data.h"

namespace tl {

struct ColoredPart {
    std::string name;
    MeshData mesh;
    glm::vec4 color{1.0f};
    glm::vec3 pivot{0.0f};  ///< in model space (shoulder of an arm, hip of a leg)
};

/// All parts in one mesh, each part's colour baked into its vertex colours (multiplied
/// with any it had). For renderers that draw a model in a single call.
inline MeshData mergeParts(const std::vector<ColoredPart>& parts) {
    MeshData out;
    for (const ColoredPart& part : parts) {
        MeshData m = part.mesh;
        if (m.colors.empty()) m.setColor(glm::vec4(1.0f));
        for (glm::vec4& c : m.colors) c *= part.color;
        out.append(m);
    }
    return out;
}

/// The part with this name, or nullptr.
inline const ColoredPart* findPart(const std::vector<ColoredPart>& parts, const std::string& name) {
    for (const ColoredPart& part : parts) {
        if (part.name == name) return &part;
    }
    return nullptr;
}

}  // namespace tl
