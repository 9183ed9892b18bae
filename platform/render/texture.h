// A texture asset: RGBA pixels and how they are sampled. Materials share it; a
// change of pixels stamps a new revision and the renderer uploads it again.
// Generated pictures may be made on first use of their pixels (the renderer's
// upload) instead of at load: a headless run never pays for them.
#pragma once

#include <cstdint>
#include <functional>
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
    // Pixels that `make` paints at this size when they are first asked for.
    Texture(int width, int height, std::function<TextureData()> make, std::string name = {})
        : name(std::move(name)), make_(std::move(make)), width_(width), height_(height) {}
    // The same of a size not known before painting: asking for the size paints.
    explicit Texture(std::function<TextureData()> make, std::string name = {})
        : Texture(-1, -1, std::move(make), std::move(name)) {}

    std::string name;
    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;

    const TextureData& data() const {
        if (make_) paint();
        return data_;
    }
    // Where the pixels are (or will be), without making them: identity for draw lists.
    const TextureData* dataAddress() const { return &data_; }
    bool pending() const { return static_cast<bool>(make_); }
    void setData(TextureData data) {
        make_ = nullptr;
        data_ = std::move(data);
        revision_ = NextRevision();
    }
    int width() const { return make_ && width_ >= 0 ? width_ : data().width; }
    int height() const { return make_ && height_ >= 0 ? height_ : data().height; }
    uint64_t revision() const { return revision_; }

private:
    void paint() const {
        auto make = std::move(make_);
        make_ = nullptr;
        data_ = make();
    }

    mutable TextureData data_;
    mutable std::function<TextureData()> make_;
    int width_ = 0, height_ = 0;  // of pixels still to be made
    uint64_t revision_ = NextRevision();
};

}  // namespace tl
