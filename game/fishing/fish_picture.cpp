/*
 * Turns a fish into what the interface can show: the renderer of its body, a sprite painted from a
 * mesh and a material, and a short phrase. Of keeps each sprite in the engine's asset store under
 * a name built from both inputs, so later calls for the same pair share one sprite. Kind works
 * from its two strings alone and needs neither a scene nor loaded assets.
 */
#include "game/fishing/fish_picture.h"

#include <glm/gtc/quaternion.hpp>
#include <map>

#include "game/fishing/fish_looks.h"
#include "game/fishing/fish_rules.h"
#include "game/fishing/fish_script.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_picture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/sprite.h"

namespace FishPicture {
namespace {

constexpr int kWidth = 160, kHeight = 80;

// What a skin's name part says in words.
std::string Word(const std::string& part) {
    static const std::map<std::string, std::string> words = {
        {"blue", "Blue"},       {"red", "Red"},       {"yellow", "Yellow"},
        {"green", "Green"},     {"orange", "Orange"}, {"gold", "Golden"},
        {"stripes", "striped"}, {"spots", "spotted"}, {"ring", "ringed"}};
    auto it = words.find(part);
    // An unknown part gives an empty string, which Kind takes as no colour or no mark, so
    // "fish-pink-spots" reads "A spotted fish".
    return it == words.end() ? std::string() : it->second;
}

}  // namespace

const tl::MeshRenderer* Body(const FishScript& fish) {
    const auto* looks = fish.gameObject().GetComponent<FishLooks>();
    // Once looks names a model, its answer is final, even a null one; the child called "Model" is
    // tried only without it.
    if (looks && looks->model) return looks->model->gameObject().GetComponent<tl::MeshRenderer>();
    const tl::Transform* model = fish.transform().Find("Model");
    return model ? model->gameObject().GetComponent<tl::MeshRenderer>() : nullptr;
}

std::shared_ptr<tl::Sprite> Of(tl::Engine& engine, const std::string& mesh,
                               const std::string& material) {
    const std::string name = "sprite:picture:" + mesh + "|" + material;
    if (auto made = engine.assets.get<tl::Sprite>(name)) return made;
    std::shared_ptr<tl::Mesh> body = engine.assets.get<tl::Mesh>(mesh);
    std::shared_ptr<tl::Material> skin = engine.assets.get<tl::Material>(material);
    if (!body) return nullptr;  // an unknown skin leaves the body white, still a fish
    auto sprite = std::make_shared<tl::Sprite>();
    sprite->name = name;
    // Side on, the nose to the right. Painted when first drawn, as other pictures are.
    tl::PictureView view{kWidth, kHeight, glm::angleAxis(0.5f * tl::kPi, tl::Vec3(0, 1, 0)), 0.06f};
    // The painter runs later, so it holds the mesh and skin by shared pointer to keep them alive
    // until then.
    sprite->texture = std::make_shared<tl::Texture>(
        kWidth, kHeight, [body, skin, view] { return tl::MeshPicture(*body, skin.get(), view); },
        name);
    sprite->texture->wrap = tl::Texture::Wrap::Clamp;
    engine.assets.put<tl::Sprite>(name, sprite);
    return sprite;
}

std::string Kind(const std::string& material, const std::string& tag) {
    std::string colour, mark;
    if (material.rfind("fish-", 0) == 0) {
        const std::string rest = material.substr(5);
        // For "fish-blue-stripes" the rest is "blue-stripes" and the dash is at 4, giving "Blue"
        // and "striped". Without a dash the whole rest is the colour.
        const size_t dash = rest.find('-');
        colour = Word(rest.substr(0, dash));
        if (dash != std::string::npos) mark = Word(rest.substr(dash + 1));
    }
    std::string words = colour.empty() ? "A" : colour;
    if (!mark.empty()) words += " " + mark;
    words += " fish";
    if (tag == FishRules::kBonusTag) words += " (bonus)";
    if (tag == FishRules::kWrongTag) words += " (wrong colour)";
    return words;
}

}  // namespace FishPicture
