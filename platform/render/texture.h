// A texture asset: RGBA pixels and how they are sampled. Materials share it; a
// change of pixels stamps a new revision and the renderer uploads it again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/revision.h"
#include "platform/render/texture_data.h"

namespace tl {

class Texture {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Repeat, Clamp };

    Texture() = default;
    explicit Texture(TextureData data, std::string name = {})
        : name(std::move(name)), data_(std::move(data)) {}

    std::string name;
    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;

    const TextureData& data() const { return data_; }
    void setData(TextureData data) {
        data_ = std::move(data);
        revision_ = NextRevision();
    }
    int width() const { return data_.width; }
    int height() const { return data_.height; }
    uint64_t revision() const { return revision_; }

private:
    TextureData data_;
    uint64_t revision_ = NextRevision();
};

}  // namespace tl
