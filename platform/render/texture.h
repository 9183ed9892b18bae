// A texture asset: RGBA pixels and how they are sampled. Materials share it; a
// change of pixels stamps a new revision and the renderer uploads it again.
// Generated pictures may be made on first use of their pixels (the renderer's
// upload) instead of at load: a headless run never pays for them, and a window
// lets go of them once they are on the GPU.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/texture_data.h"
#include "platform/render/revision.h"

namespace tl {

class Texture {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Repeat, Clamp };

    Texture() = default;
    explicit Texture(TextureData data, std::string name = {})
        : name(std::move(name)), data_(std::move(data)) {}
    // Pixels that `paint` paints at this size when they are first asked for.
    Texture(int width, int height, std::function<TextureData()> paint, std::string name = {})
        : name(std::move(name)), painter_(std::move(paint)), width_(width), height_(height) {}
    // The same of a size not known before painting: asking for the size paints.
    explicit Texture(std::function<TextureData()> paint, std::string name = {})
        : Texture(-1, -1, std::move(paint), std::move(name)) {}

    std::string name;
    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;

    const TextureData& data() const {
        if (pending()) paint();
        return data_;
    }
    // Where the pixels are (or will be), without making them: identity for draw lists.
    const TextureData* dataAddress() const { return &data_; }
    bool pending() const { return painter_ && !painted_; }
    void setData(TextureData data) {
        painter_ = nullptr;
        painted_ = false;
        data_ = std::move(data);
        revision_ = NextRevision();
    }
    int width() const { return pending() && width_ >= 0 ? width_ : data().width; }
    int height() const { return pending() && height_ >= 0 ? height_ : data().height; }
    uint64_t revision() const { return revision_; }

    // Lets go of painted pixels, to be painted again the same when next asked for:
    // for a renderer that keeps its own copy. False (and kept) for pixels that were
    // given rather than painted.
    bool releasePixels() const {
        if (!painter_ || !painted_) return false;
        data_ = TextureData();
        painted_ = false;
        return true;
    }

private:
    void paint() const {
        data_ = painter_();
        painted_ = true;
        width_ = data_.width;  // known from now on, painted or not
        height_ = data_.height;
    }

    mutable TextureData data_;
    std::function<TextureData()> painter_;
    mutable bool painted_ = false;
    mutable int width_ = 0, height_ = 0;  // of pixels still to be painted
    uint64_t revision_ = NextRevision();
};

}  // namespace tl
