// Building blocks shared by the mesh generators (the content library's and the game's
// art): parametric grids, flat polygons, fins, faceting and placing.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/mesh_data.h"

namespace tl::detail {

using SurfaceFn = std::function<glm::dvec3(double u, double v)>;
using UvFn = std::function<glm::vec2(double u, double v)>;

/// A grid of vertices at f(us[i], vs[j]). Normals are d/du x d/dv (the caller orders the
/// parameters so that this faces out); `flip` turns the surface inside out. f must accept
/// parameters slightly outside the listed ones (for the derivatives). Triangles that
/// collapse (at poles) are left out. uv defaults to (u, v).
MeshData gridSurface(const std::vector<double>& us, const std::vector<double>& vs,
                     const SurfaceFn& f, bool flip = false, const UvFn& uv = {});

/// `count + 1` evenly spaced values from lo to hi.
std::vector<double> steps(int count, double lo = 0.0, double hi = 1.0);

/// A flat polygon, fanned from `center`, facing `normal` (the winding is chosen to match).
/// The polygon must be star-shaped around the centre. uv is planar from `uvOf`.
MeshData fan(glm::vec3 center, const std::vector<glm::vec3>& rim, glm::vec3 normal,
             const std::function<glm::vec2(glm::vec3)>& uvOf);

/// A thin two-sided plate (fins, blades): the fan on both sides, `thickness` apart, so it
/// shows with back-face culling on.
MeshData plate(glm::vec3 center, const std::vector<glm::vec3>& rim, float thickness,
               const std::function<glm::vec2(glm::vec3)>& uvOf);

/// One quad from corner `origin` along edges u and v, facing u x v; uv 0..1.
MeshData quad(glm::vec3 origin, glm::vec3 u, glm::vec3 v);

/// Every triangle gets its own vertices and its face normal (a faceted, low-poly look).
/// uv is projected on the face's main axis, `uvScale` per unit.
MeshData faceted(const MeshData& mesh, float uvScale);

/// Newell's normal of a polygon: its area-weighted facing, not normalised.
glm::vec3 polygonNormal(const std::vector<glm::vec3>& points);

/// Moved to `p`.
inline glm::mat4 at(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

/// Moved to `p`, with a primitive's y axis laid along +z.
inline glm::mat4 alongZ(glm::vec3 p) {
    return glm::rotate(at(p), glm::half_pi<float>(), glm::vec3(1, 0, 0));
}

/// A copy of `m` placed by `where`.
inline MeshData placed(const MeshData& m, const glm::mat4& where) {
    MeshData out;
    out.append(m, where);
    return out;
}

}  // namespace tl::detail
