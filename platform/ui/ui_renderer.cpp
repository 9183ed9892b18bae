#include "platform/ui/ui_renderer.h"

#include <map>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/render_world.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/image_geometry.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_tree.h"

namespace tl {

void UiRenderer::endOfFrame() {
    // Canvases made the services this needs; none may be created from here.
    if (auto* world = engine_.findService<RenderWorld>()) build(world->ui());
}

void UiRenderer::build(UiDrawList& out, Vec2 screen) {
    engine_.service<UiScreen>().size = screen;
    build(out);
}

void UiRenderer::build(UiDrawList& out) {
    out.clear();
    const Vec2 screen = engine_.service<UiScreen>().size;
    std::vector<UiNode> nodes = CollectUiNodes(engine_, screen);
    // Sliders place their fill before anything is laid out for drawing.
    bool moved = false;
    for (const UiNode& n : nodes)
        for (Slider* s : n.object->GetComponents<Slider>())
            if (s->enabled()) s->apply(), moved = true;
    if (moved) nodes = CollectUiNodes(engine_, screen);
    std::map<const Graphic*, Color> tints;
    for (const UiNode& n : nodes)
        if (Button* b = n.object->GetComponent<Button>(); b && b->enabled())
            if (Graphic* g = b->graphic()) tints[g] = b->currentTint();
    for (const UiNode& n : nodes) {
        if (n.placement.pixels().empty()) continue;
        for (Graphic* g : n.object->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            Color c = g->color;
            if (auto it = tints.find(g); it != tints.end())
                c *= it->second;
            else
                c.a *= n.inheritedAlpha;
            if (c.a <= 0.0f) continue;
            if (auto* img = dynamic_cast<Image*>(g)) drawImage(out, *img, n, c);
            if (auto* txt = dynamic_cast<Text*>(g)) drawText(out, *txt, n, c);
        }
    }
}

void UiRenderer::drawImage(UiDrawList& out, const Image& image, const UiNode& node, Color color) {
    UiMesh m = ImageGeometry(image, node.placement.pixels(), node.placement.unitPixels(), color);
    if (m.empty()) return;
    UiTexture tex;
    if (const Sprite* s = image.sprite.get(); s && s->texture) tex = UiTexture::of(*s->texture);
    out.addTriangles(m.vertices, m.indices, tex);
}

void UiRenderer::drawText(UiDrawList& out, const Text& text, const UiNode& node, Color color) {
    if (text.text.empty()) return;
    const Font* font = engine_.service<UiFonts>().get(text.fontStyle);
    if (!font) return;
    const float unit = node.placement.unitPixels();
    TextLayoutOptions o;
    o.pixelSize = static_cast<float>(text.fontSize) * unit;
    o.minPixelSize = static_cast<float>(text.minFontSize) * unit;
    o.wrap = text.wrap;
    o.bestFit = text.bestFit;
    o.lineSpacing = text.lineSpacing;
    o.alignment = text.alignment;
    if (o.pixelSize < 1.0f) return;
    UiRect rect = node.placement.pixels();
    TextLayout layout = LayoutText(*font, text.text, rect.size(), o);
    UiTexture tex = UiTexture::of(font->atlas(layout.pixelSize).texture);
    for (const GlyphQuad& q : PlaceGlyphs(*font, layout, rect, o))
        out.addRect(q.min, q.max, color, tex, q.uvMin, q.uvMax);
}

}  // namespace tl
