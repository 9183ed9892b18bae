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
/// from a point at the origin back to z = -1, spreading to x = +-0.45, each wider
/// towards its end.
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
/// A faceted boulder about `size` across, its base near y = 0.
MeshData rock(uint32_t seed, float size = 1.0f);

}  // namespace tl
