/*
 * Turns the collected interface nodes into rectangles and triangles on a draw list. The
 * constructor registers a painter callback, which looks the service up and runs build when the
 * overlay is refilled. A build collects nodes, lets sliders move their parts, gathers button
 * tints, then draws each node's graphics in list order. A stack of open buttons holds back key
 * caps and the focus frame until a button's whole subtree is drawn. Pixel sizes come from each
 * node's placement, and the window size is shared through UiScreen.
 */
#include "platform/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_bindings.h"
#include "platform/render/render_world.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/image_geometry.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_tree.h"

namespace tl {
namespace {

// In canvas units, so caps grow with the interface.
constexpr float kCapHeight = 24.0f;
constexpr float kCapFont = 15.0f;
constexpr float kCapPad = 6.0f;
constexpr float kCapInset = 4.0f;
constexpr float kFocusWidth = 4.0f;
const Color kCapFill{0.05f, 0.07f, 0.10f, 0.78f};
const Color kFocusColor{1.0f, 0.86f, 0.20f, 1.0f};

bool Within(const GameObject& go, const GameObject& ancestor) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// The four strips lie outside the rectangle. The top and bottom ones include the corners and the
// sides fill only the height between, so no pixel is covered twice. For x from 10 to 20 and a
// width of 4, the top strip runs from 6 to 24.
void Frame(UiDrawList& out, const UiRect& r, float w, Color c) {
    out.addRect(r.min - Vec2(w), {r.max.x + w, r.min.y}, c);
    out.addRect({r.min.x - w, r.max.y}, r.max + Vec2(w), c);
    out.addRect({r.min.x - w, r.min.y}, {r.min.x, r.max.y}, c);
    out.addRect({r.max.x, r.min.y}, {r.max.x + w, r.max.y}, c);
}

}  // namespace

UiRenderer::UiRenderer(Engine& engine) : engine_(engine) {
    // Found anew each time: the painter must not outlive this service.
    engine.service<RenderWorld>().setUiPainter([&engine](UiDrawList& list) {
        if (auto* self = engine.findService<UiRenderer>()) self->build(list);
    });
}

void UiRenderer::endOfFrame() {
    // Canvases made the services this needs; none may be created from here.
    if (auto* world = engine_.findService<RenderWorld>()) world->invalidateUi();
}

void UiRenderer::build(UiDrawList& out, Vec2 screen) {
    // Stored before drawing, because the other overload reads the size back from UiScreen.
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
    // Nodes carry their placements by value, so those taken before the sliders moved anything are
    // stale and must be collected again. This happens whenever an enabled slider exists, even if
    // its value has not changed.
    if (moved) nodes = CollectUiNodes(engine_, screen);
    // Gathered in a pass of its own, since a button's target graphic may sit on a node that is
    // drawn before the button's. If two buttons share a graphic, the later one in the list sets
    // the tint.
    std::map<const Graphic*, Color> tints;
    for (const UiNode& n : nodes)
        if (Button* b = n.object->GetComponent<Button>(); b && b->enabled())
            if (Graphic* g = b->graphic()) tints[g] = b->currentTint();
    // Buttons whose own parts are still being drawn; their overlays come after them.
    std::vector<std::pair<const Button*, const UiNode*>> open;
    // Closes buttons from the innermost outwards until one encloses the next node. This relies on
    // the depth-first order: once a node outside a button turns up, none of that button's parts
    // are left to draw. A null next closes them all.
    auto closeUntil = [&](const GameObject* next) {
        while (!open.empty() && !(next && Within(*next, open.back().first->gameObject()))) {
            drawAfterButton(out, *open.back().first, *open.back().second);
            open.pop_back();
        }
    };
    for (const UiNode& n : nodes) {
        closeUntil(n.object);
        // The stack keeps pointers into the node list, so the list must not change from here on.
        if (Button* b = n.object->GetComponent<Button>(); b && b->enabled())
            open.push_back({b, &n});
        if (n.placement.pixels().empty()) continue;
        for (Graphic* g : n.object->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            // A tinted graphic takes the button's tint alone, without the inherited opacity on
            // top. Any other graphic is only faded: a colour alpha of 0.8 under an inherited 0.5
            // draws at 0.4.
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
    // Buttons still open at the end of the list have no later node to close them.
    closeUntil(nullptr);
}

void UiRenderer::drawAfterButton(UiDrawList& out, const Button& button, const UiNode& node) {
    if (node.placement.pixels().empty()) return;
    // The cap fades with the button, through both the inherited opacity and the tint's alpha. With
    // no bindings service, or no name for the key, there is no cap, but the focus frame below can
    // still be drawn.
    if (!button.key.empty())
        if (auto* bindings = engine_.findService<InputBindings>())
            if (std::string cap = bindings->keyCap(button.key); !cap.empty())
                drawKeyCap(out, cap, node, node.inheritedAlpha * button.currentTint().a);
    auto* events = engine_.findService<UiEventSystem>();
    if (events && events->focused() == &button)
        Frame(out, node.placement.pixels(), kFocusWidth * node.placement.unitPixels(), kFocusColor);
}

// A small dark cap in the button's top-right corner with the key's name.
void UiRenderer::drawKeyCap(UiDrawList& out, const std::string& cap, const UiNode& node,
                            float alpha) {
    const Font* font = engine_.service<UiFonts>().get(FontStyle::Bold);
    if (!font || alpha <= 0.0f) return;
    const float unit = node.placement.unitPixels();
    // Rounded to whole pixels: at 1.5 pixels per unit, 22.5 becomes 23. On a canvas scaled almost
    // to nothing it rounds to 0 and the cap is left out.
    const float px = std::round(kCapFont * unit);
    if (px < 1.0f) return;
    const UiRect button = node.placement.pixels();
    const float h = kCapHeight * unit;
    // Never narrower than it is high, so a short name gets a square cap. At one pixel per unit, a
    // name 8 pixels wide needs only 20 and gets 24, while one 30 wide gets 42.
    const float w = std::max(h, font->measureWidth(cap, px) + 2.0f * kCapPad * unit);
    // This is the cap's bottom-right corner, as window y grows downwards. At one pixel per unit, a
    // button with its right edge at 200 and top at 100 gives (196, 128), and the cap's top is at
    // 104.
    const Vec2 max(button.max.x - kCapInset * unit, button.min.y + kCapInset * unit + h);
    const UiRect box{max - Vec2(w, h), max};
    Color fill = kCapFill;
    fill.a *= alpha;
    out.addRect(box.min, box.max, fill);
    TextLayoutOptions o;
    o.pixelSize = px;
    o.wrap = false;
    o.alignment = TextAnchor::MiddleCenter;
    const TextLayout layout = LayoutText(*font, cap, box.size(), o);
    const UiTexture tex = UiTexture::of(font->atlas(layout.pixelSize).texture);
    for (const GlyphQuad& q : PlaceGlyphs(*font, layout, box, o))
        out.addRect(q.min, q.max, Color(1.0f, 1.0f, 1.0f, alpha), tex, q.uvMin, q.uvMax);
}

void UiRenderer::drawImage(UiDrawList& out, const Image& image, const UiNode& node, Color color) {
    UiMesh m = ImageGeometry(image, node.placement.pixels(), node.placement.unitPixels(), color);
    if (m.empty()) return;
    // An image without a sprite, or whose sprite has no texture, is still drawn, with this default
    // texture.
    UiTexture tex;
    if (const Sprite* s = image.sprite.get(); s && s->texture) tex = UiTexture::of(*s->texture);
    out.addTriangles(m.vertices, m.indices, tex);
}

void UiRenderer::drawText(UiDrawList& out, const Text& text, const UiNode& node, Color color) {
    if (text.text.empty()) return;
    const Font* font = engine_.service<UiFonts>().get(text.fontStyle);
    if (!font) return;
    const TextLayoutOptions o = LayoutOptionsOf(text, node.placement.unitPixels());
    if (o.pixelSize < 1.0f) return;
    UiRect rect = node.placement.pixels();
    TextLayout layout = LayoutText(*font, text.text, rect.size(), o);
    // Asks for the atlas at the size the layout reports, not the one requested, so glyphs and
    // texture match should the two differ.
    UiTexture tex = UiTexture::of(font->atlas(layout.pixelSize).texture);
    for (const GlyphQuad& q : PlaceGlyphs(*font, layout, rect, o))
        out.addRect(q.min, q.max, color, tex, q.uvMin, q.uvMax);
}

}  // namespace tl
