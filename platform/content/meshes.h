// Generated meshes: primitives, the terrain, a person, trees and rocks. Pure functions
// of their arguments; nothing here touches a GPU.
//
// Conventions: metres, right-handed, y up, counter-clockwise front faces, unit normals.
// Models face +z (their front) and stand on y = 0 unless said otherwise.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/content/colored_part.h"
#include "platform/content/heightfield.h"
#include "platform/core/mesh_data.h"

namespace tl {

// --- Primitives, centred on the origin ---------------------------------------------

/// Flat rectangle in the xz plane facing +y; `segments` cells per side; uv 0..1 over it
/// (u along +x, v along -z).
MeshData plane(float width, float depth, int segments = 1);
/// Box with a hard edge at every corner; each face has uv 0..1.
MeshData box(glm::vec3 size);
/// UV sphere; u around (from +x towards -z), v from the bottom pole (0) to the top (1).
MeshData sphere(float radius, int rings = 12, int segments = 16);
/// Capped cylinder along y; side uv: u around, v up.
MeshData cylinder(float radius, float height, int segments = 16);
/// Capped cylinder along y whose radius changes from bottom to top.
MeshData frustum(float bottomRadius, float topRadius, float height, int segments = 16);
/// Cone along y with its base at y = -height/2 and its tip at +height/2.
MeshData cone(float radius, float height, int segments = 16);
/// Capsule along y; `height` is the whole length, hemispheres included (at least 2r).
MeshData capsule(float radius, float height, int segments = 16, int rings = 4);
/// Flat ring in the xz plane facing +y, for ripples: u runs from the inner edge (0) to the
/// outer edge (1), v around.
MeshData ring(float innerRadius, float outerRadius, int segments = 32);
/// Torus around the y axis.
MeshData torus(float radius, float tubeRadius, int segments = 16, int sides = 8);
/// The wake of something moving along +z on a surface: two arms in the xz plane facing +y,
/// from beside the origin back to z = -1, spreading to x = +-0.45, each wider towards its
/// end; u runs across an arm and v from its head (0) to its end (1).
MeshData wake();

// --- Terrain --------------------------------------------------------------------------

/// Vertex colours of the terrain, picked by height and slope (multiply with a texture).
struct TerrainColors {
    glm::vec3 bed{0.45f, 0.40f, 0.30f};     ///< under water
    glm::vec3 shore{0.86f, 0.78f, 0.58f};   ///< the beach just above the water
    glm::vec3 ground{0.36f, 0.62f, 0.25f};  ///< flat land
    glm::vec3 steep{0.50f, 0.48f, 0.45f};   ///< slopes
};
/// Whites and blue-greys for the snow mode.
TerrainColors snowyTerrainColors();

struct TerrainParams {
    float size = 160.0f;   ///< side of the square, centred on the origin
    int resolution = 128;  ///< cells per side (vertices: resolution + 1)
    uint32_t seed = 1;
    glm::vec2 basinCenter{0.0f};  ///< (x, z) of the lake's middle
    float basinRadius = 30.0f;    ///< shore distance from the centre, before the wobble
    float basinDepth = 4.0f;      ///< deepest point below y = 0
    float shoreWobble = 0.1f;     ///< the shore radius varies by up to this fraction
    float bankHeight = 1.5f;      ///< rise of the bank just past the shore
    float bankWidth = 6.0f;       ///< distance over which the bank rises
    float amplitude = 6.0f;       ///< height of the hills further out
    float streamWidth = 0.0f;     ///< > 0 cuts a stream along x through the basin
    float streamDepth = 1.2f;
    float streamMeander = 6.0f;  ///< sideways swing of the stream
    float uvTile = 8.0f;         ///< metres per texture repeat
    TerrainColors colors{};
};

/// Terrain mesh and the height grid it was built from. The ground is below y = 0 exactly
/// where the water is (inside the shore and the stream) and above it elsewhere, so water
/// drawn at y = 0 fills the basin. The shore radius at angle a (from +x towards +z) is
/// basinRadius * (1 + shoreWobble * w(a)) with |w| <= 1.
struct Terrain {
    MeshData mesh;  ///< vertex colours from TerrainColors; uv in world metres / uvTile
    Heightfield heightfield;
};
Terrain heightfieldTerrain(const TerrainParams& params);
/// The height the terrain has at (x, z), from the formula rather than the grid.
float terrainHeight(const TerrainParams& params, float x, float z);
/// The grid as a mesh: vertex colours by height and slope, uv in metres / uvTile.
MeshData terrainMesh(const Heightfield& field, const TerrainColors& colors, float uvTile);

/// Ground carved round a rectangular pool centred on the origin. The shore follows the
/// rectangle with rounded corners and wobbles only inwards, so water drawn over the
/// whole rectangle at y = 0 fills every dip; the bed shelves down to bedDepth, and the
/// land rises to bankHeight just past the shore, stays near it (where anglers stand and
/// props are placed) and rolls into hills far from the water.
struct PoolParams {
    glm::vec2 halfSize{10.0f};  ///< half the pool's sides along x and z
    float extent = 70.0f;       ///< the ground reaches this far from the middle
    float cell = 1.25f;         ///< grid spacing
    float corner = 3.0f;        ///< rounding of the rectangle's corners
    float wobble = 1.2f;        ///< the shore comes in by up to this much
    float bedDepth = 3.2f;
    float shelfWidth = 4.5f;  ///< from the shore to the full depth
    float bankHeight = 0.4f;
    float bankWidth = 2.5f;
    float flatWidth = 22.0f;  ///< past the shore the land stays near bankHeight this far
    float hills = 5.0f;       ///< rise of the far land
    float uvTile = 8.0f;
    uint32_t seed = 1;
    TerrainColors colors{};
};
Terrain poolTerrain(const PoolParams& params);
float poolHeight(const PoolParams& params, float x, float z);
/// The part of a pool's ground mesh that a cover over the pool's rectangle at height
/// `top` (an ice sheet) hides from an eye above it: the triangles whose corners all lie
/// at least a cell inside the rectangle and below `top`. With `covered` false, all the
/// other triangles; the two parts make the whole. A part keeps only the vertices it uses.
MeshData poolGroundPart(const MeshData& ground, const PoolParams& params, float top, bool covered);

// --- Props ----------------------------------------------------------------------------

struct AnglerColors {
    glm::vec4 jacket{0.90f, 0.45f, 0.12f, 1.0f};
    glm::vec4 trousers{0.20f, 0.25f, 0.35f, 1.0f};
    glm::vec4 skin{0.93f, 0.76f, 0.62f, 1.0f};
    glm::vec4 hat{0.25f, 0.42f, 0.22f, 1.0f};
};
/// A low-poly person about 1.8 m tall, feet on y = 0, facing +z. Parts: "leftLeg",
/// "rightLeg" (pivot at the hip), "torso", "leftArm", "rightArm" (pivot at the shoulder),
/// "head", "hat". Left is +x (the figure's own left when it faces +z).
std::vector<ColoredPart> anglerFigure(const AnglerColors& colors = {});

/// A conifer standing on the origin. height <= 0 picks one from the seed (5 to 8 m).
/// Parts: "trunk", "foliage", and "snow" when snowy.
std::vector<ColoredPart> pineTree(uint32_t seed = 1, float height = 0.0f, bool snowy = false);
/// A broad-leaved tree standing on the origin, 4 to 7 m. Parts: "trunk", "foliage".
std::vector<ColoredPart> leafTree(uint32_t seed = 1);
/// A clump of reeds about 1 to 1.7 m tall, some with seed heads, standing on the origin.
/// Parts: "blades", "heads".
std::vector<ColoredPart> reeds(uint32_t seed = 1);

/// The ice of a frozen lake: a flat sheet over the rectangle [min, max] (x, z) with a
/// round hole, its lip bevelled down into the water and a bank of snow round it; the
/// hole's own wall runs down to `bottom`. Faces up (and, the wall, into the hole).
struct IceSheetParams {
    glm::vec2 min{-10.0f}, max{10.0f};
    glm::vec2 holeCentre{0.0f};
    float holeRadius = 3.0f;
    float top = 0.05f;
    float bottom = -0.25f;
    int segments = 48;
};
MeshData iceSheet(const IceSheetParams& params);

/// A faceted boulder about `size` across, its base near y = 0.
MeshData rock(uint32_t seed, float size = 1.0f);

}  // namespace tl
