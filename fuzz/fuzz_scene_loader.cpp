// Scene and template descriptions from arbitrary bytes: a load either builds or
// fails with a LoadError; it never crashes or leaves objects behind.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tl::Engine* engine = [] {
        tl::Log::main().setStderr(false);
        return new tl::Engine();
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    // The library's own parsing first: any text is a template or a LoadError, never
    // an escaped JSON exception (as a number too large for a double once was).
    bool isTemplate = false;
    try {
        engine->templates.put("FuzzTemplate", text);
        isTemplate = true;
    } catch (const tl::LoadError&) {
    }
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return 0;
    {
        tl::Scene scene(*engine, "Fuzz", -1);
        try {
            tl::BuildSceneObjects(*engine, scene, root, "fuzz.json");
        } catch (const tl::LoadError&) {
        }
        for (tl::GameObject* r : std::vector<tl::GameObject*>(scene.roots())) r->destroyNow();
        engine->purgeDestroyed();
    }
    if (isTemplate) {
        try {
            tl::GameObject* go = engine->Instantiate(engine->templates.get("FuzzTemplate"));
            if (go) engine->Destroy(go);
        } catch (const tl::LoadError&) {
        }
        engine->frame(1.0f / 60);
    }
    return 0;
}
