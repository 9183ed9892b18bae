// A square grid of heights centred on the origin: what the terrain mesh was built from,
// kept for colliders and for placing things on the ground.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace tl {

struct Heightfield {
    int n = 0;                   ///< vertices per side
    float size = 0.0f;           ///< side length; x and z run over [-size/2, size/2]
    std::vector<float> heights;  ///< n * n values, heights[j * n + i] at (x_i, z_j)

    float cellSize() const { return n > 1 ? size / static_cast<float>(n - 1) : 0.0f; }
    float at(int i, int j) const { return heights[static_cast<size_t>(j) * n + i]; }
    /// World x and z of grid point (i, j).
    glm::vec2 gridPoint(int i, int j) const {
        return {-0.5f * size + cellSize() * i, -0.5f * size + cellSize() * j};
    }
    /// Bilinear height between the grid points; outside the grid, the nearest edge.
    float heightAt(float x, float z) const;
    /// Upward unit normal of the bilinear surface.
    glm::vec3 normalAt(float x, float z) const;
};

}  // namespace tl
