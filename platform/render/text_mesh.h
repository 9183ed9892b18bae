// Text standing in the 3D scene, laid out in the object's x-y plane (x to the right,
// y up), read from the side a camera looking along +z sees. It is drawn with the
// material of a MeshRenderer on the same object when there is one (so a script can
// fade it through renderer.material().color), tinted by `color`.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/text_anchor.h"
#include "platform/render/mesh.h"

namespace tl {

class MeshRenderer;

class TextMesh : public Component {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    Color color{1.0f};
    /// World height of one line is characterSize * fontSize / 10 (fontSize 0 reads as 10).
    float characterSize = 1.0f;
    int fontSize = 0;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    Alignment alignment = Alignment::Left;

    /// Glyph quads in local space, rebuilt when the text or its layout changed.
    const Mesh& mesh() const;
    /// The renderer whose material draws the text, or null (white, blended).
    MeshRenderer* renderer() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layout {
        std::string text;
        float characterSize = 0, lineSpacing = 0;
        int fontSize = 0;
        TextAnchor anchor{};
        Alignment alignment{};
        bool operator==(const Layout&) const = default;
    };
    mutable std::shared_ptr<Mesh> mesh_;
    mutable Layout built_;
};

/// Lays out `text` (UTF-8, '\n' breaks lines) as glyph quads in the x-y plane, one
/// line `lineHeight` tall, anchored and aligned as a TextMesh is.
MeshData LayoutText3D(const std::string& text, float lineHeight, float lineSpacing,
                      TextAnchor anchor, TextMesh::Alignment alignment);

}  // namespace tl
