// Generated assets known by whole names ("clip:catch", "tex:title", "sprite:rank3"),
// each name with a maker of its own: the table through which a game names the sounds,
// textures and sprites of its art, as MeshKinds is for meshes (whose names carry an
// argument or a part). The table is one more factory of the asset library: it makes
// only the names it holds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/asset_ref.h"

namespace tl {

template <class T>
using AssetMaker = std::function<std::shared_ptr<T>(Engine&, const std::string& name)>;

template <class T>
struct NamedAssets {
    std::map<std::string, AssetMaker<T>> makers;

    // Null when `name` is not in the table.
    std::shared_ptr<T> make(Engine& engine, const std::string& name) const {
        auto it = makers.find(name);
        return it == makers.end() ? nullptr : it->second(engine, name);
    }

    // Adds the table to the asset library's factories of T; called at static
    // initialisation, as the library's other factories are.
    static void registerTable(NamedAssets table) {
        AssetLibrary::registerFactory<T>(
            [table = std::move(table)](Engine& engine, const std::string& name) {
                return table.make(engine, name);
            });
    }
};

}  // namespace tl
