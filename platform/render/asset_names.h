// Names of the render assets the content library makes, as scene data writes them:
//   meshes     "mesh:KIND" or "mesh:KIND:N" (N: a seed), and
//              "mesh:KIND#PART" for one part of a model, moved so its pivot is the origin.
//              KIND: plane (10 x 10, facing +y), quad (1 x 1, facing -z), box, sphere,
//              cylinder, cone, capsule, ring, torus, wake, angler, pine, pine-snowy,
//              tree, reeds, rock, terrain, terrain-stream, terrain-snow
//              (the content library's default lake terrain; N is its seed), and
//              "mesh:pool:HALF_X,HALF_Z,EXTENT,STYLE,SEED", the ground round a pool
//              (STYLE grass, forest, sand or snow), and with ",covered:TOP" or
//              ",open:TOP" after it the part of it that a sheet at height TOP over the
//              pool hides, or the rest; a TerrainCollider names the same string for its
//              heightfield; "mesh:ice-hole:X0,X1,Z0,Z1,CX,CZ,R", an ice
//              sheet with a round hole. A MeshCollider reads any of these mesh names but
//              a pool's for its triangles.
//   textures   "tex:grass|sand|snow|ice|wood|water|bark|rock", "tex:coin", "tex:lock",
//              "tex:streak".
//   materials  a name from assets/materials.json, or "color:#rrggbb" / "color:#rrggbbaa".
//   skies      "sky:day", "sky:evening", "sky:snow".
// The factories are registered with the asset library when the program starts. A game
// adds kinds of its own the same way: a MeshKinds table for meshes (see mesh_kinds.h),
// a NamedAssets table for whole names of textures, sprites and clips (named_assets.h).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tl {

class Engine;
class Material;

/// The material `name` from a materials file ({"name": {"color", "texture",
/// "transparent", "unlit", "doubleSided", "tiling"}}); null when the file or the name is
/// missing. Throws LoadError naming the file, the material and the field for bad data.
std::shared_ptr<Material> LoadMaterialFromFile(Engine& engine, const std::filesystem::path& file,
                                               const std::string& name);

}  // namespace tl
