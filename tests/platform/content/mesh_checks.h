// Checks shared by the mesh tests: structural validity, winding against normals, and
// closedness (every edge used once in each direction once coincident vertices are joined).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/mesh_data.h"

namespace tl::test {

// Here t is the position of the triangle's first index, not its number, so callers step by 3. The
// cross product is not normalised: its length is twice the area, and near zero for a degenerate
// triangle. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), towards the side from which they run
// counter-clockwise. Nothing is bounds-checked, so wellFormed should pass first.
inline glm::vec3 faceNormal(const MeshData& m, size_t t) {
    const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                    c = m.positions[m.indices[t + 2]];
    return glm::cross(b - a, c - a);
}

// The array sizes are compared before any element is read, as the later loops index normals and
// uvs by position. An empty mesh is refused here because the other checks, having no triangle to
// look at, would accept it.
inline testing::AssertionResult wellFormed(const MeshData& m) {
    if (m.indices.empty()) return testing::AssertionFailure() << "no triangles";
    if (m.indices.size() % 3 != 0)
        return testing::AssertionFailure() << "index count not a multiple of 3";
    if (m.normals.size() != m.positions.size() || m.uvs.size() != m.positions.size())
        return testing::AssertionFailure() << "normals/uvs do not match positions";
    if (!m.colors.empty() && m.colors.size() != m.positions.size())
        return testing::AssertionFailure() << "colours do not match positions";
    for (uint32_t i : m.indices) {
        if (i >= m.positions.size())
            return testing::AssertionFailure() << "index " << i << " out of range";
    }
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const float len = glm::length(m.normals[i]);
        // Written as a negated "less than" so that a NaN length fails too.
        if (!(std::fabs(len - 1.0f) < 1e-3f))
            return testing::AssertionFailure() << "normal " << i << " has length " << len;
        const glm::vec3 p = m.positions[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
            !std::isfinite(m.uvs[i].x) || !std::isfinite(m.uvs[i].y))
            return testing::AssertionFailure() << "vertex " << i << " is not finite";
    }
    return testing::AssertionSuccess();
}

/// Each triangle's counter-clockwise face normal points the way its vertex normals do.
inline testing::AssertionResult windingMatchesNormals(const MeshData& m, float minDot = 0.0f) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 f = faceNormal(m, t);
        // A triangle without area has no direction, and normalising it would divide by zero.
        if (glm::length(f) < 1e-12f) continue;
        for (int k = 0; k < 3; ++k) {
            const float d = glm::dot(glm::normalize(f), m.normals[m.indices[t + k]]);
            // The bound is the cosine of the widest angle allowed, itself excluded: 0 asks for
            // less than 90 degrees, 0.5 for less than 60.
            if (d <= minDot)
                return testing::AssertionFailure()
                       << "triangle " << t / 3 << " faces against vertex normal (dot " << d << ")";
        }
    }
    return testing::AssertionSuccess();
}

/// For shapes that contain `center`: every face points away from it.
inline testing::AssertionResult facesOutward(const MeshData& m, glm::vec3 center) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 f = faceNormal(m, t);
        if (glm::length(f) < 1e-12f) continue;
        const glm::vec3 mid = (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] +
                               m.positions[m.indices[t + 2]]) /
                              3.0f;
        // Only the sign counts, so f need not be normalised. It tells on which side of the face's
        // plane center lies; a center in the plane itself gives 0 and fails.
        if (glm::dot(f, mid - center) <= 0.0f)
            return testing::AssertionFailure() << "triangle " << t / 3 << " faces inwards";
    }
    return testing::AssertionSuccess();
}

/// Closed and consistently wound: after joining vertices that share a position, every
/// directed edge appears exactly once and its reverse exactly once.
inline testing::AssertionResult closedSurface(const MeshData& m, float weld = 1e-5f) {
    std::map<std::tuple<long long, long long, long long>, uint32_t> ids;
    std::vector<uint32_t> joined(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // Positions are joined by rounding to a grid of weld-sized cells. With 1e-5, x = 0.5 and x
        // = 0.500004 both round to 50000 and share an id.
        const glm::vec3 q = m.positions[i] / weld;
        const auto key = std::make_tuple(std::llround(q.x), std::llround(q.y), std::llround(q.z));
        // A new key gets the map's size before the insertion, so ids run 0, 1, 2 without gaps; a
        // known key keeps its first id.
        joined[i] = ids.emplace(key, static_cast<uint32_t>(ids.size())).first->second;
    }
    std::vector<glm::vec3> where(ids.size());
    for (size_t i = 0; i < m.positions.size(); ++i) where[joined[i]] = m.positions[i];
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = joined[m.indices[t + k]], b = joined[m.indices[t + (k + 1) % 3]];
            // Unlike the two checks above, which skip triangles without area, this one refuses a
            // triangle with two corners joined.
            if (a == b) return testing::AssertionFailure() << "collapsed triangle " << t / 3;
            ++edges[{a, b}];
        }
    }
    // Triangles (0,1,2) and (1,0,3) use their shared edge once as 0-1 and once as 1-0. Winding the
    // second as (0,1,3) would count 0-1 twice, and a hole leaves an edge with no reverse.
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1)
            return testing::AssertionFailure()
                   << "edge (" << where[edge.first].x << ", " << where[edge.first].y << ", "
                   << where[edge.first].z << ")-(" << where[edge.second].x << ", "
                   << where[edge.second].y << ", " << where[edge.second].z << ") used " << count
                   << " times, reverse " << (back == edges.end() ? 0 : back->second);
    }
    return testing::AssertionSuccess();
}

}  // namespace tl::test
