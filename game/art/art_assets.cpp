// The game's art by name, added to the engine's own names (see
// platform/render/asset_names.h for the way names are written):
//   meshes    "mesh:fish" or "mesh:fish:LENGTH", "mesh:rod", "mesh:boat", and a part
//             of the rod or the boat ("mesh:rod#blank").
//   textures  "tex:fish-blue|red|yellow|green|orange|gold", "tex:fish-COLOUR-stripes|
//             spots|ring" (see fish_marks.h), "tex:rod-carbon|camo|stripes|flames|
//             chrome|wood|checker|stars", "tex:title".
//   sprites   "sprite:finish1" .. "sprite:finish8", the rod finishes as shop swatches;
//             "sprite:rank1" .. "sprite:rank15"; "sprite:mode1" .. "sprite:mode6"
//             (lake, stream, boat, snow, forest, clock); "sprite:title".
//   clips     "clip:splashIn0" .. "clip:splashIn2", "clip:splashOut0" ..
//             "clip:splashOut2", "clip:chase", "clip:bite", "clip:catch", and
//             "clip:music" (the 16 s loop).
#include <functional>
#include <memory>
#include <string>

#include "game/art/boat_model.h"
#include "game/art/calm_music.h"
#include "game/art/fish_marks.h"
#include "game/art/fish_model.h"
#include "game/art/fish_skins.h"
#include "game/art/fishing_sounds.h"
#include "game/art/rank_badge.h"
#include "game/art/rod_finish.h"
#include "game/art/rod_model.h"
#include "game/art/scene_pictures.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/sounds.h"
#include "platform/core/asset_ref.h"
#include "platform/core/named_assets.h"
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

// Painted when the renderer first uploads it: a headless run, and a level that never
// shows a rod finish, skip the work.
AssetMaker<Texture> Painted(std::function<TextureData()> paint) {
    return [paint = std::move(paint)](Engine&, const std::string& name) {
        return std::make_shared<Texture>(paint, name);
    };
}

NamedAssets<Texture> ArtTextures() {
    NamedAssets<Texture> t;
    t.makers["tex:title"] = Painted([] { return titleCard(); });
    for (int k = 0; k < kFishKindCount; ++k) {
        const auto kind = static_cast<FishKind>(k);
        const std::string skin = std::string("fish-") + fishSkinPreset(kind).name;
        t.makers["tex:" + skin] = Painted([kind] { return fishSkin(kind); });
        for (const char* mark : kFishMarkNames)
            t.makers["tex:" + skin + "-" + mark] = Painted([key = skin + "-" + mark] {
                TextureData marked;
                FishMarkedSkin(key, marked);
                return marked;
            });
    }
    for (int f = 0; f < kRodFinishCount; ++f)
        t.makers[std::string("tex:rod-") + kFinishNames[f]] =
            Painted([f] { return rodFinish(static_cast<RodFinish>(f)); });
    return t;
}

NamedAssets<Sprite> ArtSprites() {
    NamedAssets<Sprite> s;
    s.makers["sprite:title"] = PaintedSprite(512, 256, [] { return titleCard(512, 256); });
    for (int n = 1; n <= kRankCount; ++n)
        s.makers["sprite:rank" + std::to_string(n)] =
            PaintedSprite(128, 128, [n] { return rankBadge(n, 128); });
    for (int i = 0; i < kModePictureCount; ++i)
        s.makers["sprite:mode" + std::to_string(i + 1)] =
            PaintedSprite(128, 128, [i] { return modePicture(static_cast<ModePicture>(i), 128); });
    for (int i = 0; i < kRodFinishCount; ++i)
        s.makers["sprite:finish" + std::to_string(i + 1)] =
            PaintedSprite(128, 128, [i] { return rodFinish(static_cast<RodFinish>(i), 128); });
    return s;
}

NamedAssets<AudioClip> ArtClips() {
    NamedAssets<AudioClip> c;
    c.makers = {
        {"clip:chase", SynthesisedClip(oneShotShape(kChaseTellSeconds), chaseTell)},
        {"clip:bite", SynthesisedClip(oneShotShape(kBiteTellSeconds), biteTell)},
        {"clip:catch", SynthesisedClip(oneShotShape(kCatchJingleSeconds), catchJingle)},
        {"clip:music", SynthesisedClip(calmMusicShape(), [] { return calmMusicLoop(); })},
    };
    for (int v = 0; v < kSplashVariants; ++v) {
        c.makers["clip:splashIn" + std::to_string(v)] =
            SynthesisedClip(oneShotShape(splashInSeconds(v)), [v] { return splashIn(v); });
        c.makers["clip:splashOut" + std::to_string(v)] =
            SynthesisedClip(oneShotShape(splashOutSeconds(v)), [v] { return splashOut(v); });
    }
    return c;
}

[[maybe_unused]] const bool kRegistered = [] {
    AssetLibrary::registerFactory<Mesh>(MakeArtMesh);
    NamedAssets<Texture>::registerTable(ArtTextures());
    NamedAssets<Sprite>::registerTable(ArtSprites());
    NamedAssets<AudioClip>::registerTable(ArtClips());
    return true;
}();

}  // namespace
}  // namespace tl
