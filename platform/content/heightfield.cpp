/*
 * Samples the grid at any world position: heightAt blends the four corners of the cell around the
 * point, and normalAt derives the slope from differences of heightAt.
 */
#include "platform/content/heightfield.h"

#include <algorithm>
#include <cmath>

namespace tl {

float Heightfield::heightAt(float x, float z) const {
    if (n < 2 || heights.size() < static_cast<size_t>(n) * n) return 0.0f;
    const float cell = cellSize();
    const float fx = std::clamp((x + 0.5f * size) / cell, 0.0f, static_cast<float>(n - 1));
    const float fz = std::clamp((z + 0.5f * size) / cell, 0.0f, static_cast<float>(n - 1));
    // Capped so that i + 1 exists: with n = 5 the far edge has fx = 4, giving i = 3 and tx = 1.
    const int i = std::min(static_cast<int>(fx), n - 2);
    const int j = std::min(static_cast<int>(fz), n - 2);
    const float tx = fx - i, tz = fz - j;
    const float near = at(i, j) + (at(i + 1, j) - at(i, j)) * tx;
    const float far = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * tx;
    return near + (far - near) * tz;
}

glm::vec3 Heightfield::normalAt(float x, float z) const {
    // The floor keeps the divisors above zero when the cell size is 0.
    const float e = std::max(cellSize() * 0.5f, 1e-3f);
    const float dx = (heightAt(x + e, z) - heightAt(x - e, z)) / (2.0f * e);
    const float dz = (heightAt(x, z + e) - heightAt(x, z - e)) / (2.0f * e);
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

}  // namespace tl
