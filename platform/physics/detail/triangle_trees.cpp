/*
 * Turns meshes and heightfields into Bullet triangle trees and remembers them by source. Both
 * lookups run the same course: refuse input without triangles, drop entries whose source has died,
 * search the rest, and only on a miss copy the triangles, build the tree and store it. Callers
 * share ownership of what they get, so a tree outlasts its entry for as long as someone still
 * holds it.
 */
#include "platform/physics/detail/triangle_trees.h"

#include <algorithm>

namespace tl::detail {
namespace {

// Bullet gets raw pointers into both vectors and to t.arrays, so the vectors must be full before
// this call, and t must stay at its address afterwards.
void BuildTree(TriangleTree& t) {
    btIndexedMesh part;
    part.m_numTriangles = t.triangles();
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(t.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(t.positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(t.positions.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    t.arrays.addIndexedMesh(part, PHY_INTEGER);
    t.bvh = std::make_unique<btBvhTriangleMeshShape>(&t.arrays, true, true);
}

std::shared_ptr<TriangleTree> MeshTree(const MeshData& mesh) {
    auto t = std::make_shared<TriangleTree>();
    t->positions.assign(mesh.positions.begin(), mesh.positions.end());
    // Only triangleCount() * 3 indices are taken; whatever follows them in the source never
    // reaches Bullet.
    t->indices.assign(mesh.indices.begin(), mesh.indices.begin() + mesh.triangleCount() * 3);
    return t;
}

std::shared_ptr<TriangleTree> FieldTree(const Heightfield& field) {
    auto t = std::make_shared<TriangleTree>();
    const int n = field.n;
    t->positions.reserve(static_cast<size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Row by row, so point (i, j) lands at index j * n + i, which the triangles below
            // count on. The grid point's y is z in space.
            const glm::vec2 xz = field.gridPoint(i, j);
            t->positions.emplace_back(xz.x, field.at(i, j), xz.y);
        }
    const auto un = static_cast<uint32_t>(n);
    t->indices.reserve(static_cast<size_t>(n - 1) * (n - 1) * 6);
    for (uint32_t j = 0; j + 1 < un; ++j)
        for (uint32_t i = 0; i + 1 < un; ++i) {
            // The same split and winding as the terrain mesh, so both agree.
            const uint32_t a = j * un + i, b = a + 1, c = a + un + 1, d = a + un;
            // With n = 3, the cell i = 1, j = 0 has a = 1, b = 2, c = 5, d = 4, giving triangles
            // 1-4-5 and 1-5-2 along the shared diagonal a-c.
            t->indices.insert(t->indices.end(), {a, d, c, a, c, b});
        }
    const auto [lowest, highest] = std::minmax_element(
        field.heights.begin(), field.heights.begin() + static_cast<long>(n) * n);
    const glm::vec2 corner = field.gridPoint(0, 0);
    t->grid.points = t->positions.data();
    t->grid.n = n;
    t->grid.x0 = corner.x;
    t->grid.z0 = corner.y;
    t->grid.cell = field.cellSize();
    t->grid.lowest = *lowest;
    t->grid.highest = *highest;
    return t;
}

}  // namespace

std::shared_ptr<const TriangleTree> TriangleTrees::of(const std::shared_ptr<const MeshData>& mesh) {
    if (!mesh || mesh->triangleCount() == 0) return nullptr;
    forgetGone();
    if (const Entry* e = find(mesh)) return e->tree;
    return keep(mesh, MeshTree(*mesh));
}

std::shared_ptr<const TriangleTree> TriangleTrees::of(
    const std::shared_ptr<const Heightfield>& field) {
    if (!field || field->n < 2 || field->heights.size() < static_cast<size_t>(field->n) * field->n)
        return nullptr;
    forgetGone();
    if (const Entry* e = find(field)) return e->tree;
    return keep(field, FieldTree(*field));
}

size_t TriangleTrees::size() {
    forgetGone();
    return entries_.size();
}

void TriangleTrees::forgetGone() {
    std::erase_if(entries_, [](const Entry& e) { return e.alive.expired(); });
}

const TriangleTrees::Entry* TriangleTrees::find(const std::shared_ptr<const void>& source) const {
    // When neither side orders before the other, both share one control block. The weak pointer
    // keeps that block from being freed, so a later source at the same address still compares as
    // different.
    for (const Entry& e : entries_)
        if (e.source == source.get() && !e.alive.owner_before(source) &&
            !source.owner_before(e.alive))
            return &e;
    return nullptr;
}

std::shared_ptr<const TriangleTree> TriangleTrees::keep(const std::shared_ptr<const void>& source,
                                                        std::shared_ptr<TriangleTree> tree) {
    BuildTree(*tree);
    entries_.push_back({source.get(), source, tree});
    return tree;
}

}  // namespace tl::detail
