/*
 * Turns a text component's string into a mesh of textured glyph quads and lists the component in
 * the RenderWorld while it is enabled. mesh() compares the current fields with those of the last
 * build and calls LayoutText3D only when they differ. The layout splits the text into lines,
 * measures them all to size the block, then places each glyph from the anchor and alignment.
 */
#include "platform/render/text_mesh.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/detail/font_atlas.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"

namespace tl {

template <>
struct EnumNames<TextMesh::Alignment> {
    static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};
template <>
struct FieldTraits<TextMesh::Alignment> : NamedEnumTraits<TextMesh::Alignment> {};

namespace {

using detail::FontAtlas;

// Starts with one line, so the result is never empty and callers may subtract 1 from its size. A
// final '\n' adds an empty line that still takes up height; '\r' is dropped, so "\r\n" breaks
// once.
std::vector<std::vector<uint32_t>> SplitLines(const std::string& text) {
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t cp : detail::DecodeUtf8(text)) {
        if (cp == '\n') {
            lines.emplace_back();
        } else if (cp != '\r') {
            lines.back().push_back(cp);
        }
    }
    return lines;
}

float LineWidth(const FontAtlas& font, const std::vector<uint32_t>& line) {
    float w = 0.0f;
    for (uint32_t cp : line) w += font.glyph(cp)->advance;
    return w;
}

}  // namespace

MeshData LayoutText3D(const std::string& text, float lineHeight, float lineSpacing,
                      TextAnchor anchor, TextMesh::Alignment alignment) {
    MeshData out;
    const FontAtlas& font = FontAtlas::dejaVuSans();
    if (!font.valid() || text.empty()) return out;
    const auto lines = SplitLines(text);
    const float s = lineHeight / font.lineAdvance();  // pixels to local units
    // Works out to lineHeight * lineSpacing: a height of 2 with a spacing of 1.5 puts baselines 3
    // units apart.
    const float step = font.lineAdvance() * lineSpacing * s;

    std::vector<float> widths;
    float blockWidth = 0.0f;
    for (const auto& line : lines) {
        widths.push_back(LineWidth(font, line) * s);
        blockWidth = std::max(blockWidth, widths.back());
    }
    const float blockHeight =
        (font.ascent() + font.descent()) * s + step * static_cast<float>(lines.size() - 1);
    // The anchor point sits at the local origin: a fraction of 0 starts the block there, 0.5
    // centres it and 1 ends it there.
    const float left = -HorizontalFraction(anchor) * blockWidth;
    const float top = VerticalFraction(anchor) * blockHeight;
    // Relies on the enum's order: Left, Center and Right become 0, 0.5 and 1, the share of a
    // line's spare width that goes on its left.
    const float alignFraction = static_cast<float>(static_cast<int>(alignment)) * 0.5f;

    for (size_t li = 0; li < lines.size(); ++li) {
        const float baseline = top - font.ascent() * s - step * static_cast<float>(li);
        float pen = left + (blockWidth - widths[li]) * alignFraction;
        for (uint32_t cp : lines[li]) {
            const FontAtlas::Glyph& g = *font.glyph(cp);
            // A glyph with an empty box, such as a space, adds no quad but still moves the pen
            // below.
            if (g.max.x > g.min.x) {
                const float x0 = pen + g.min.x * s, x1 = pen + g.max.x * s;
                // Glyph boxes measure y downwards from the baseline, so subtracting turns them
                // y-up; y0 is the upper edge.
                const float y0 = baseline - g.min.y * s, y1 = baseline - g.max.y * s;
                const Vec3 n(0, 0, -1);  // facing a camera that looks along +z
                const uint32_t a = out.addVertex({x0, y0, 0}, n, {g.uvMin.x, g.uvMin.y});
                const uint32_t b = out.addVertex({x1, y0, 0}, n, {g.uvMax.x, g.uvMin.y});
                const uint32_t c = out.addVertex({x1, y1, 0}, n, {g.uvMax.x, g.uvMax.y});
                const uint32_t d = out.addVertex({x0, y1, 0}, n, {g.uvMin.x, g.uvMax.y});
                out.addTriangle(a, b, c);
                out.addTriangle(a, c, d);
            }
            pen += g.advance * s;
        }
    }
    return out;
}

const Mesh& TextMesh::mesh() const {
    const Layout now{text, characterSize, lineSpacing, fontSize, anchor, alignment};
    // Colour is not part of Layout, so changing it costs no rebuild. The same Mesh object is
    // refilled each time, which keeps references returned earlier valid.
    if (!mesh_ || !(now == built_)) {
        // characterSize 0.5 with fontSize 24 gives 1.2 units; a fontSize of zero or less counts as
        // 10.
        const float lineHeight =
            characterSize * static_cast<float>(fontSize > 0 ? fontSize : 10) / 10.0f;
        MeshData data = LayoutText3D(text, lineHeight, lineSpacing, anchor, alignment);
        if (!mesh_) mesh_ = std::make_shared<Mesh>();
        mesh_->setData(data);
        mesh_->name = "text";
        built_ = now;
    }
    return *mesh_;
}

MeshRenderer* TextMesh::renderer() const {
    return gameObject().GetComponent<MeshRenderer>();
}

void TextMesh::OnEnable() {
    engine().service<RenderWorld>().add(this);
}

void TextMesh::OnDisable() {
    if (auto* world = engine().findService<RenderWorld>()) world->remove(this);
}

TL_REGISTER_AS(TextMesh, "TextMesh") {
    c.field("text", &TextMesh::text);
    c.field("color", &TextMesh::color);
    c.field("characterSize", &TextMesh::characterSize);
    c.field("fontSize", &TextMesh::fontSize);
    c.field("lineSpacing", &TextMesh::lineSpacing);
    c.field("anchor", &TextMesh::anchor);
    c.field("alignment", &TextMesh::alignment);
}

}  // namespace tl
