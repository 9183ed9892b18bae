// The game's art by name, added to the engine's own names (see
// platform/render/asset_names.h for the way names are written):
//   meshes    "mesh:fish" or "mesh:fish:LENGTH", "mesh:rod", "mesh:boat", and a part
//             of the rod or the boat ("mesh:rod#blank").
//   textures  "tex:fish-blue|red|yellow|green|orange|gold", "tex:fish-COLOUR-stripes|
//             spots|ring" (see fish_marks.h), "tex:rod-carbon|camo|stripes|flames|
//             chrome|wood|checker|stars".
//   sprites   "sprite:finish1" .. "sprite:finish8", the rod finishes as shop swatches.
#include <functional>
#include <memory>
#include <string>

#include "game/art/boat_model.h"
#include "game/art/fish_marks.h"
#include "game/art/fish_model.h"
#include "game/art/fish_skins.h"
#include "game/art/rod_finish.h"
#include "game/art/rod_model.h"
#include "platform/core/asset_ref.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_kinds.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace tl {
namespace {

constexpr const char* kFinishNames[kRodFinishCount] = {"carbon", "camo", "stripes", "flames",
                                                       "chrome", "wood", "checker", "stars"};

std::shared_ptr<Mesh> MakeArtMesh(Engine&, const std::string& name) {
    static const MeshKinds kinds{
        {{"fish", [](const std::string& a) { return fish(MeshArgNumber(a, 0.3f)); }}},
        {{"rod", [](const std::string&) { return rod().parts; }},
         {"boat", [](const std::string&) { return boat(); }}},
    };
    return kinds.make(name);
}

// The painter of a skin or a finish by its name, without painting it; null for a
// name that is none of these.
std::function<TextureData()> ArtPainter(const std::string& key) {
    for (int k = 0; k < kFishKindCount; ++k) {
        const auto kind = static_cast<FishKind>(k);
        if (key == std::string("fish-") + fishSkinPreset(kind).name)
            return [kind] { return fishSkin(kind); };
    }
    for (int f = 0; f < kRodFinishCount; ++f)
        if (key == std::string("rod-") + kFinishNames[f])
            return [f] { return rodFinish(static_cast<RodFinish>(f)); };
    return nullptr;
}

std::shared_ptr<Texture> MakeArtTexture(Engine&, const std::string& name) {
    if (name.rfind("tex:", 0) != 0) return nullptr;
    const std::string key = name.substr(4);
    // Painted when the renderer first uploads it: a headless run, and a level that
    // never shows a rod finish, skip the work.
    if (auto paint = ArtPainter(key)) return std::make_shared<Texture>(std::move(paint), name);
    TextureData marked;
    if (!FishMarkedSkin(key, marked) || !marked.valid()) return nullptr;
    return std::make_shared<Texture>(std::move(marked), name);
}

std::shared_ptr<Sprite> MakeArtSprite(Engine&, const std::string& name) {
    for (int i = 0; i < kRodFinishCount; ++i)
        if (name == "sprite:finish" + std::to_string(i + 1))
            return MakePaintedSprite(name, 128, 128,
                                     [i] { return rodFinish(static_cast<RodFinish>(i), 128); });
    return nullptr;
}

[[maybe_unused]] const bool kRegistered = [] {
    AssetLibrary::registerFactory<Mesh>(MakeArtMesh);
    AssetLibrary::registerFactory<Texture>(MakeArtTexture);
    AssetLibrary::registerFactory<Sprite>(MakeArtSprite);
    return true;
}();

}  // namespace
}  // namespace tl
