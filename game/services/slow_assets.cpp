#include "game/services/slow_assets.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/content/heightfield.h"
#include "platform/core/engine.h"

namespace {

// The pool grounds the gameplay scene names, each a height field and its mesh.
std::set<std::string> GroundsOfTheLevel(const tl::Engine& engine) {
    std::ifstream in(engine.config().assetsDir / "scenes" / "GamePlay.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    const std::string mark = "\"mesh:pool:";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        const size_t end = text.find('"', at + 1);
        if (end == std::string::npos) break;
        names.insert(text.substr(at + 1, end - at - 1));
    }
    return names;
}

}  // namespace

void PrefetchSlowAssets(tl::Engine& engine) {
    // The level's music loop is most of what loading the level once cost; the grounds
    // of its six places come next.
    engine.assets.prefetch<tl::AudioClip>("clip:music");
    for (const std::string& ground : GroundsOfTheLevel(engine))
        engine.assets.prefetch<tl::Heightfield>(ground);
}
