/*
 * Builds sprites from names: a table maps each built-in name to a maker, and a lookup runs that
 * maker, so every successful MakeSprite call yields a new sprite with its own texture. Simple
 * shapes are sampled pixel by pixel from signed distance functions; the other pictures come from
 * painting functions. A texture is either filled at once or given a function to paint it later. A
 * static initializer hooks the lookup into the asset library.
 */
#include "platform/ui/sprite.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/content/textures.h"
#include "platform/core/asset_ref.h"

namespace tl {
namespace {

// A white shape with a one-pixel soft edge, from a signed distance (negative inside).
TextureData WhiteShape(int size, const std::function<float(Vec2)>& distance) {
    TextureData t(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres in 0..1 units, so a shape is described without knowing the
            // texture's size.
            Vec2 p((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
            // Scaled back to pixels, the distance gives alpha 0.5 on the edge, 1 from half a pixel
            // inside and 0 from half a pixel outside.
            float a = Clamp01(0.5f - distance(p) * static_cast<float>(size));
            t.setPixel(x, y, Vec4(1.0f, 1.0f, 1.0f, a));
        }
    return t;
}

float CircleDistance(Vec2 p) {
    // A radius of 0.48 leaves 0.02 * 64 = 1.28 pixels of margin at size 64, room for the soft
    // edge.
    return glm::length(p - Vec2(0.5f)) - 0.48f;
}

// An arrow pointing up (towards row 0): a triangle head over a shaft.
float ArrowUpDistance(Vec2 p) {
    // The larger of two distances keeps only what lies in both: above y = 0.55 and inside the
    // slanted sides, which meet in the tip at y = 0.06.
    float head = std::max((p.y - 0.55f), std::abs(p.x - 0.5f) - (p.y - 0.06f) * 0.9f);
    // The shaft starts at y = 0.5, inside the head, so the union below has no seam.
    float shaft = std::max(std::abs(p.x - 0.5f) - 0.13f, std::max(0.5f - p.y, p.y - 0.94f));
    return std::min(head, shaft);
}

using Maker = std::function<Sprite()>;

Sprite Plain(TextureData data, Vec4 border = Vec4(0.0f)) {
    Sprite s;
    s.texture = std::make_shared<Texture>(std::move(data));
    s.texture->wrap = Texture::Wrap::Clamp;
    s.border = border;
    return s;
}

// A picture painted when it is first drawn, not when a scene naming it loads: the
// splash and the banner name many that a headless run never shows.
Sprite Painted(int width, int height, std::function<TextureData()> paint) {
    Sprite s;
    s.texture = std::make_shared<Texture>(width, height, std::move(paint));
    s.texture->wrap = Texture::Wrap::Clamp;
    return s;
}

std::map<std::string, Maker> Makers() {
    std::map<std::string, Maker> m;
    m["sprite:white"] = [] { return Plain(TextureData(4, 4, {255, 255, 255, 255})); };
    m["sprite:panel"] = [] { return Plain(uiPanel(128, 128), Vec4(20.0f)); };
    m["sprite:button"] = [] { return Plain(uiButton(192, 64), Vec4(22.0f)); };
    m["sprite:button_pressed"] = [] {
        return Plain(uiButton(192, 64, {0.20f, 0.55f, 0.90f, 1.0f}, true), Vec4(22.0f));
    };
    m["sprite:coin"] = [] { return Painted(64, 64, [] { return coinIcon(64); }); };
    m["sprite:lock"] = [] { return Painted(64, 64, [] { return lockIcon(64); }); };
    m["sprite:circle"] = [] { return Plain(WhiteShape(64, CircleDistance)); };
    // Each function takes a pixel of the turned picture back to the upright arrow: for "right",
    // the tip at (0.94, 0.5) maps to (0.5, 0.06).
    const std::pair<const char*, std::function<Vec2(Vec2)>> arrows[] = {
        {"up", [](Vec2 p) { return p; }},
        {"down", [](Vec2 p) { return Vec2(p.x, 1 - p.y); }},
        {"left", [](Vec2 p) { return Vec2(p.y, p.x); }},
        {"right", [](Vec2 p) { return Vec2(p.y, 1 - p.x); }}};
    // Not a structured binding: clang 14 (the fuzz build) cannot capture one.
    for (const auto& arrow : arrows) {
        std::function<Vec2(Vec2)> turn = arrow.second;
        // The makers outlive this loop, so each keeps its own copy of the turn.
        m[std::string("sprite:arrow_") + arrow.first] = [turn] {
            return Plain(WhiteShape(64, [turn](Vec2 p) { return ArrowUpDistance(turn(p)); }));
        };
    }
    return m;
}

const bool kRegistered = [] {
    AssetLibrary::registerFactory<Sprite>(
        [](Engine&, const std::string& name) { return MakeSprite(name); });
    return true;
}();

std::shared_ptr<Sprite> Named(Sprite sprite, const std::string& name) {
    auto s = std::make_shared<Sprite>(std::move(sprite));
    s->name = name;
    s->texture->name = name;
    return s;
}

}  // namespace

std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
    // Built on the first lookup, so registering the factory during static initialization does not
    // depend on the table.
    static const std::map<std::string, Maker> makers = Makers();
    auto it = makers.find(name);
    if (it == makers.end()) return nullptr;
    return Named(it->second(), name);
}

std::shared_ptr<Sprite> MakePaintedSprite(const std::string& name, int width, int height,
                                          std::function<TextureData()> paint) {
    return Named(Painted(width, height, std::move(paint)), name);
}

AssetMaker<Sprite> PaintedSprite(int width, int height, std::function<TextureData()> paint) {
    return [width, height, paint = std::move(paint)](Engine&, const std::string& name) {
        // Copies the paint function rather than moving it, so the maker can be called again.
        return MakePaintedSprite(name, width, height, paint);
    };
}

}  // namespace tl
