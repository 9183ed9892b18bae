/*
 * Builds triangle meshes from parametric functions, flat outlines and other meshes. For a grid,
 * all vertices come first, with normals from finite differences of the function, because the
 * choice of each cell's diagonal compares faces with those normals. Flat pieces take one normal
 * from their outline and wind their triangles to match it, and a two-sided plate is two such fans
 * set apart. Throughout, triangles wind counter-clockwise about their normals, and those with next
 * to no area are dropped.
 */
#include "platform/content/detail/surface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tl::detail {
namespace {

// In parameter units. Normals at the border sample this far outside the grid's range, so a surface
// function must accept values slightly beyond both ends.
constexpr double kStep = 1e-4;

// Central differences, left unnormalised: the length shrinks to zero where the surface collapses,
// which is what robustNormal tests.
glm::dvec3 surfaceNormal(const SurfaceFn& f, double u, double v) {
    const glm::dvec3 du = f(u + kStep, v) - f(u - kStep, v);
    const glm::dvec3 dv = f(u, v + kStep) - f(u, v - kStep);
    return glm::cross(du, dv);
}

// At a pole one derivative vanishes; the facing just beside it is the limit we want.
glm::vec3 robustNormal(const SurfaceFn& f, double u, double v, double spanU, double spanV) {
    glm::dvec3 n = surfaceNormal(f, u, v);
    const double scale =
        glm::length(f(u + kStep, v) - f(u, v)) + glm::length(f(u, v + kStep) - f(u, v));
    // Both sides grow with the square of the surface's size, so the test does not depend on the
    // model's units. The tiny constant catches the case where both are zero.
    if (glm::length(n) <= 1e-6 * scale * scale + 1e-300) {
        // Steps towards v = 0, or upwards from there: over 0..1 a pole at 0 is sampled at 0.001
        // and one at 1 at 0.999.
        const double nudgeV = (v > 0.0 ? -1.0 : 1.0) * 1e-3 * spanV;
        n = surfaceNormal(f, u, v + nudgeV);
        // If moving in v does not help, the collapse may run along the other parameter, so u is
        // nudged instead. Should that fail too, the normal falls back to +y rather than dividing
        // by zero.
        if (glm::length(n) <= 1e-300) n = surfaceNormal(f, u + 1e-3 * spanU, v);
    }
    const double len = glm::length(n);
    return len > 0.0 ? glm::vec3(n / len) : glm::vec3(0, 1, 0);
}

bool degenerate(const MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 e1 = m.positions[b] - m.positions[a];
    const glm::vec3 e2 = m.positions[c] - m.positions[a];
    const float scale = glm::dot(e1, e1) + glm::dot(e2, e2);
    // Compares area with squared edge lengths, so small but well-shaped triangles pass. Coincident
    // corners give 0 <= 0 and count as degenerate, which keeps agreement from normalising a zero
    // vector.
    return glm::length(glm::cross(e1, e2)) <= 1e-6f * scale;
}

using Split = std::array<std::array<uint32_t, 3>, 2>;

// The worst agreement between a face normal and its vertex normals over the split.
float agreement(const MeshData& m, const Split& split, float facing) {
    // Collapsed triangles do not count, as they are not emitted; a split with nothing else scores
    // a full 1.
    float worst = 1.0f;
    for (const auto& t : split) {
        if (degenerate(m, t[0], t[1], t[2])) continue;
        const glm::vec3 f = glm::normalize(glm::cross(m.positions[t[1]] - m.positions[t[0]],
                                                      m.positions[t[2]] - m.positions[t[0]]));
        for (uint32_t v : t) worst = std::min(worst, facing * glm::dot(f, m.normals[v]));
    }
    return worst;
}

}  // namespace

// Returns count + 1 values, both ends included: steps(4, 0, 1) gives 0, 0.25, 0.5, 0.75, 1. The
// count must be at least 1, since it is the divisor.
std::vector<double> steps(int count, double lo, double hi) {
    std::vector<double> out(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) out[static_cast<size_t>(i)] = lo + (hi - lo) * i / count;
    return out;
}

MeshData gridSurface(const std::vector<double>& us, const std::vector<double>& vs,
                     const SurfaceFn& f, bool flip, const UvFn& uv) {
    MeshData m;
    const double spanU = us.back() - us.front();
    const double spanV = vs.back() - vs.front();
    // v is the outer loop, so the vertex for us[i], vs[j] has index j * row + i, which the cell
    // loop below relies on.
    for (double v : vs) {
        for (double u : us) {
            glm::vec3 n = robustNormal(f, u, v, spanU, spanV);
            if (flip) n = -n;
            const glm::vec2 t = uv ? uv(u, v) : glm::vec2(u, v);
            m.addVertex(glm::vec3(f(u, v)), n, t);
        }
    }
    const auto row = static_cast<uint32_t>(us.size());
    for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
        for (uint32_t i = 0; i + 1 < row; ++i) {
            // Corners in order round the cell: with three columns, j = 1 and i = 0 give a = 3, b =
            // 4, c = 7, d = 6.
            const uint32_t a = j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            // Both splits turn from +u towards +v, so their face normals are du x dv. Take
            // the one that agrees better with the vertex normals (it avoids slivers lying
            // across a crease, as where a hull's two sides meet at the bow).
            const Split first = {{{a, b, c}, {a, c, d}}};
            const Split second = {{{a, b, d}, {b, c, d}}};
            // Flipped vertex normals are already negated while the splits still wind the unflipped
            // way, so the sign brings the two together for comparison.
            const float facing = flip ? -1.0f : 1.0f;
            const Split& split =
                agreement(m, second, facing) > agreement(m, first, facing) ? second : first;
            for (const auto& t : split) {
                if (degenerate(m, t[0], t[1], t[2])) continue;
                if (flip) {
                    m.addTriangle(t[0], t[2], t[1]);
                } else {
                    m.addTriangle(t[0], t[1], t[2]);
                }
            }
        }
    }
    return m;
}

// Sums over every edge (Newell's method), so concave or slightly bent outlines work too. The
// length is twice the area: a counter-clockwise unit square in xy gives (0, 0, 2). Fewer than
// three points give zero.
glm::vec3 polygonNormal(const std::vector<glm::vec3>& points) {
    glm::vec3 n(0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        const glm::vec3& q = points[(i + 1) % points.size()];
        n += glm::vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x),
                       (p.x - q.x) * (p.y + q.y));
    }
    return n;
}

MeshData fan(glm::vec3 center, const std::vector<glm::vec3>& rim, glm::vec3 normal,
             const std::function<glm::vec2(glm::vec3)>& uvOf) {
    MeshData m;
    const glm::vec3 n = glm::normalize(normal);
    std::vector<glm::vec3> ring = rim;
    // The rim may come in either order; it is reversed when it runs against the normal. This lets
    // plate pass the same rim for both faces.
    if (glm::dot(polygonNormal(ring), n) < 0.0f) ring.assign(rim.rbegin(), rim.rend());
    const uint32_t c = m.addVertex(center, n, uvOf(center));
    for (const glm::vec3& p : ring) m.addVertex(p, n, uvOf(p));
    // The closing edge collapses (and is skipped) when the centre sits on it.
    const auto count = static_cast<uint32_t>(ring.size());
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t a = c + 1 + k, b = c + 1 + (k + 1) % count;
        if (!degenerate(m, c, a, b)) m.addTriangle(c, a, b);
    }
    return m;
}

MeshData plate(glm::vec3 center, const std::vector<glm::vec3>& rim, float thickness,
               const std::function<glm::vec2(glm::vec3)>& uvOf) {
    std::vector<glm::vec3> points = rim;
    // The centre joins the outline, so even a rim of two points spans a plane with it.
    points.insert(points.begin(), center);
    const glm::vec3 n = glm::normalize(polygonNormal(points));
    const glm::vec3 offset = n * (thickness * 0.5f);
    MeshData m = fan(center, rim, n, uvOf);
    // Moved only after fan has computed the uvs, so both faces are mapped from the middle plane.
    // Each shifts by half the thickness, in opposite directions.
    for (glm::vec3& p : m.positions) p += offset;
    MeshData back = fan(center, rim, -n, uvOf);
    for (glm::vec3& p : back.positions) p -= offset;
    m.append(back);
    return m;
}

MeshData quad(glm::vec3 origin, glm::vec3 u, glm::vec3 v) {
    MeshData m;
    // The quad faces u x v, so swapping the edges turns it round; parallel edges have no normal.
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    m.addVertex(origin, n, {0, 0});
    m.addVertex(origin + u, n, {1, 0});
    m.addVertex(origin + u + v, n, {1, 1});
    m.addVertex(origin + v, n, {0, 1});
    m.addTriangle(0, 1, 2);
    m.addTriangle(0, 2, 3);
    return m;
}

MeshData faceted(const MeshData& mesh, float uvScale) {
    MeshData out;
    const bool withColors = !mesh.colors.empty();
    // Corners are copied per triangle, not shared, so each face can keep its own flat normal.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t ids[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const glm::vec3 face = glm::cross(mesh.positions[ids[1]] - mesh.positions[ids[0]],
                                          mesh.positions[ids[2]] - mesh.positions[ids[0]]);
        const float len = glm::length(face);
        if (len <= 0.0f) continue;
        const glm::vec3 n = face / len;
        const glm::vec3 a = glm::abs(n);
        for (uint32_t id : ids) {
            const glm::vec3 p = mesh.positions[id];
            // Projects along the normal's largest axis, which stretches the texture least: a
            // mostly upward face takes its uv from x and z.
            const glm::vec2 uv = a.x >= a.y && a.x >= a.z ? glm::vec2(p.z, p.y)
                                 : a.y >= a.z             ? glm::vec2(p.x, p.z)
                                                          : glm::vec2(p.x, p.y);
            out.positions.push_back(p);
            out.normals.push_back(n);
            out.uvs.push_back(uv * uvScale);
            if (withColors) out.colors.push_back(mesh.colors[id]);
        }
        const auto base = static_cast<uint32_t>(out.positions.size() - 3);
        out.addTriangle(base, base + 1, base + 2);
    }
    return out;
}

}  // namespace tl::detail
