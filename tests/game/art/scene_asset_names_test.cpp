// Every generated asset a scene or a template names resolves: a name that a move of
// the art left behind fails here, not in front of a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/sky_material.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace {

namespace fs = std::filesystem;

// Gathers every string value in the JSON of the scenes and templates and has the engine resolve
// those that start with a known asset prefix. CollectStrings walks one document, NamesInData runs
// it over both folders, and the test matches the names against a table of kinds. No field names
// are consulted, so an asset named in a new field is covered without a change here.
void CollectStrings(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) out.insert(j.get<std::string>());
    // The guard is needed: iterating over a plain JSON value yields the value itself, and the
    // recursion would not end. For an object the loop gives the values, not the keys.
    if (j.is_array() || j.is_object())
        for (const auto& item : j) CollectStrings(item, out);
}

// Looks one level deep in each folder. A missing folder or a file that does not parse throws,
// which fails the test. The set keeps a name used many times to one entry.
std::set<std::string> NamesInData(const fs::path& assets) {
    std::set<std::string> names;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            CollectStrings(nlohmann::json::parse(in), names);
        }
    return names;
}

bool StartsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // string is not scanned.
    return s.rfind(prefix, 0) == 0;
}

TEST(SceneAssetNames, EveryGeneratedAssetNamedInDataResolves) {
    tl::Engine engine;
    // The asset type is a template argument, fixed at compile time, so each prefix carries a
    // function that asks for its own type.
    const std::pair<const char*, std::function<bool(const std::string&)>> kinds[] = {
        {"clip:",
         [&](const std::string& n) { return engine.assets.get<tl::AudioClip>(n) != nullptr; }},
        {"sprite:",
         [&](const std::string& n) { return engine.assets.get<tl::Sprite>(n) != nullptr; }},
        {"tex:",
         [&](const std::string& n) { return engine.assets.get<tl::Texture>(n) != nullptr; }},
        {"mesh:", [&](const std::string& n) { return engine.assets.get<tl::Mesh>(n) != nullptr; }},
        {"sky:",
         [&](const std::string& n) { return engine.assets.get<tl::SkyMaterial>(n) != nullptr; }},
    };
    const std::set<std::string> names = NamesInData(engine.config().assetsDir);
    std::set<std::string> seenKinds;
    for (const std::string& name : names)
        for (const auto& [prefix, resolves] : kinds)
            if (StartsWith(name, prefix)) {
                // Noted before the name is resolved, so that a failing name still counts as its
                // kind being present.
                seenKinds.insert(prefix);
                EXPECT_TRUE(resolves(name)) << name;
            }
    // Guards against passing on nothing: all five prefixes must turn up in the data at least once.
    EXPECT_EQ(seenKinds.size(), std::size(kinds)) << "the data names every kind of asset";
}

}  // namespace
