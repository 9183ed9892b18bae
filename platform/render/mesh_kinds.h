// Generated meshes by name: "mesh:KIND", "mesh:KIND:ARG" and, for a model made of
// parts, "mesh:KIND#PART" (that part alone, moved so its pivot is the origin). The
// engine's own kinds are one table (see asset_names.h); a game registers a table of
// its own kinds with the asset library the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/colored_part.h"
#include "platform/core/mesh_data.h"

namespace tl {

class Mesh;

struct MeshKinds {
    // Kinds made as one mesh, from the ARG of the name ("" when it has none).
    std::map<std::string, std::function<MeshData(const std::string& arg)>> meshes;
    // Kinds made as parts: the whole model, or one part of it.
    std::map<std::string, std::function<std::vector<ColoredPart>(const std::string& arg)>> models;

    // Null when `name` is no kind of this table, names a part the model lacks, or has
    // an ARG its kind cannot build from (the kind then makes no vertices).
    std::shared_ptr<Mesh> make(const std::string& name) const;
    // The same vertex data alone, as a MeshCollider reads it.
    std::shared_ptr<MeshData> data(const std::string& name) const;
};

// The ARG of a name as a number, or `fallback` when it is empty or not a number.
float MeshArgNumber(const std::string& arg, float fallback);
// The ARG as a seed (1 when it has none).
uint32_t MeshArgSeed(const std::string& arg);

}  // namespace tl
