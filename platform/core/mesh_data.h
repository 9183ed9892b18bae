// Plain triangle-mesh data: what the content generators produce and what a renderer
// uploads or a collider reads. No GL and no engine types here, on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace tl {

/// Axis-aligned box. A default one is empty (holds no point yet).
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    glm::vec3 size() const { return empty() ? glm::vec3(0.0f) : max - min; }
    glm::vec3 center() const { return empty() ? glm::vec3(0.0f) : (min + max) * 0.5f; }
    void include(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

/// Indexed triangles. Right-handed, y up; front faces are counter-clockwise.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  ///< one per position, unit length
    std::vector<glm::vec2> uvs;      ///< one per position
    std::vector<glm::vec4> colors;   ///< empty, or one per position (rgb tint, alpha per mesh)
    std::vector<uint32_t> indices;   ///< three per triangle

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }

    uint32_t addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        if (!colors.empty()) colors.push_back(glm::vec4(1.0f));
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void addTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }

    /// Sets every vertex colour (creating the colour channel if it was empty).
    void setColor(glm::vec4 c) { colors.assign(positions.size(), c); }

    /// Appends `other` moved by `transform`. Normals follow the inverse transpose, and a
    /// mirroring transform flips the winding so front faces stay front faces. When only one
    /// side has colours, the other side's vertices get white.
    void append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));

    /// Smooth normals from the triangles (area weighted). Vertices that are not shared
    /// (UV seams, hard edges) keep their own normals.
    void computeNormals();

    Bounds bounds() const {
        Bounds b;
        for (const glm::vec3& p : positions) b.include(p);
        return b;
    }
};

inline void MeshData::append(const MeshData& other, const glm::mat4& transform) {
    const auto base = static_cast<uint32_t>(positions.size());
    const glm::mat3 linear(transform);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;
    const bool withColors = !colors.empty() || !other.colors.empty();
    if (withColors) colors.resize(positions.size(), glm::vec4(1.0f));

    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        glm::vec3 n =
            i < other.normals.size() ? normalMatrix * other.normals[i] : glm::vec3(0, 1, 0);
        const float len = glm::length(n);
        normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
        if (withColors)
            colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
    }
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        const uint32_t a = base + other.indices[t];
        const uint32_t b = base + other.indices[t + 1];
        const uint32_t c = base + other.indices[t + 2];
        if (mirrored) {
            addTriangle(a, c, b);
        } else {
            addTriangle(a, b, c);
        }
    }
}

inline void MeshData::computeNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // The cross product's length is twice the area, which gives the weighting for free.
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    }
}

}  // namespace tl
