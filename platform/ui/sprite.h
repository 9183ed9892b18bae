// A picture for images: a texture of the content library, named in scene data
// ("sprite:coin"), with an optional border in texture pixels that a sliced image
// keeps at its size while the middle stretches.
//
// Names: sprite:white, sprite:panel, sprite:button, sprite:button_pressed,
// sprite:coin, sprite:lock, sprite:circle and sprite:arrow_up, sprite:arrow_down,
// sprite:arrow_left, sprite:arrow_right (white, to be tinted). A game names sprites of
// its own art with a NamedAssets table of PaintedSprite makers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/named_assets.h"
#include "platform/render/texture.h"

namespace tl {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    // Left, bottom, right, top, in texture pixels.
    Vec4 border{0.0f};

    Vec2 size() const {
        return texture ? Vec2(static_cast<float>(texture->width()),
                              static_cast<float>(texture->height()))
                       : Vec2(0.0f);
    }
    float aspect() const {
        Vec2 s = size();
        return s.y > 0 ? s.x / s.y : 1.0f;
    }
};

// The sprite of that name from the generated content, or null for an unknown name.
std::shared_ptr<Sprite> MakeSprite(const std::string& name);

// A sprite `width` by `height` whose picture is painted when it is first drawn: a
// scene that names it and a headless run pay nothing for it.
std::shared_ptr<Sprite> MakePaintedSprite(const std::string& name, int width, int height,
                                          std::function<TextureData()> paint);
// The same as the maker of a NamedAssets table.
AssetMaker<Sprite> PaintedSprite(int width, int height, std::function<TextureData()> paint);

}  // namespace tl
