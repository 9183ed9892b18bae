/*
 * Builds the canvas objects for the adverts once, a banner strip and a full-screen panel that both
 * start hidden, and then copies a State snapshot onto them at each update(). Presses travel the
 * other way: a button names an op, AdOverlayControls receives it and passes it to the engine's
 * AdOverlay. No advert timing or outcome is decided here, so the screen is only as current as the
 * last update().
 */
#include "platform/services/ad_overlay_view.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/services/ad_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tl {
namespace {

// Anchors are fractions of the parent with y up, so {0.5, 1} is the middle of its top edge.
// Position shifts the element from there; size is added to whatever span the anchors cover.
struct Place {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f};
};

// 0xRRGGBBAA
Color Rgba(uint32_t v) {
    // Maps one byte to 0..1: in 0x1b2631f0 the alpha byte 0xf0 becomes 240 / 255, about 0.94.
    auto c = [v](int shift) { return static_cast<float>((v >> shift) & 0xffu) / 255.0f; };
    return Color(c(24), c(16), c(8), c(0));
}

const Vec2 kBannerSize{448, 70};  // 320x50 at 1.4

// Anchors on opposite corners with zero size make the element match its parent's rectangle.
const Place kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// The parent is dereferenced, so it must not be null.
GameObject* Element(Engine& e, const char* name, GameObject* parent, const Place& p) {
    GameObject* go = e.CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    return go;
}

Image* Fill(GameObject* go, uint32_t rgba) {
    auto* img = go->AddComponent<Image>();
    img->color = Rgba(rgba);
    return img;
}

// The text sits on its own stretched child and not on the parent. Callers keep the returned
// pointer only for labels that update() rewrites.
Text* Label(Engine& e, GameObject* parent, const std::string& text, int size, uint32_t rgba,
            bool bold = true) {
    auto* t = Element(e, "Label", parent, kStretch)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = Rgba(rgba);
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t->bestFit = true;
    return t;
}

// The press is bound by name, so both strings must match the registration at the end of the file.
Button* Pressable(GameObject* go, const char* op) {
    auto* b = go->AddComponent<Button>();
    Call call;
    call.cls = "AdOverlayControls";
    call.op = op;
    b->onClick.push_back(call);
    return b;
}

}  // namespace

AdOverlayView::AdOverlayView(Engine& e) {
    GameObject* root = e.CreateObject("AdOverlay");
    e.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->safeArea = false;  // the banner is what the others keep clear of
    root->AddComponent<AdOverlayControls>();
    root_ = root;

    // The banner: the standard banner's shape, scaled up, centred at the top so
    // the corners (where screens keep their pause and coin displays) stay free.
    GameObject* banner =
        Element(e, "Banner", root, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, kBannerSize});
    Fill(banner, 0x1b2631f0u);
    Pressable(banner, "BannerClick");
    GameObject* tag =
        Element(e, "AdTag", banner, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {48, 30}});
    Fill(tag, 0xffd54fffu);
    Label(e, tag, "Ad", 20, 0x1b2631ffu);
    // Leaves room for the tag: the width is 448 - 96 = 352 and the centre moves 32 right, so the
    // caption spans 80 to 432 while the tag ends at 16 + 48 = 64.
    GameObject* captionArea =
        Element(e, "Caption", banner, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {32, 0}, {-96, -8}});
    bannerCaption_ = Label(e, captionArea, "", 24, 0xffffffffu, false);
    banner_ = banner;

    // The full-screen advert covers the game and catches every press.
    GameObject* full = Element(e, "FullScreen", root, kStretch);
    Fill(full, 0x0a0f14f5u);
    GameObject* body =
        Element(e, "Body", full, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {780, 420}});
    Fill(body, 0xeceff1ffu);
    Pressable(body, "Click");
    caption_ = Label(e, body, "", 40, 0x0d2b45ffu);
    GameObject* count =
        Element(e, "Countdown", full, {{0, 1}, {0, 1}, {0, 1}, {32, -24}, {420, 50}});
    countdown_ = Label(e, count, "", 28, 0xffffffffu, false);
    GameObject* close = Element(e, "Close", full, {{1, 1}, {1, 1}, {1, 1}, {-28, -20}, {180, 60}});
    Fill(close, 0xef5350ffu);
    close_ = Pressable(close, "Close");
    Label(e, close, "Close  X", 28, 0xffffffffu);
    GameObject* skip = Element(e, "Skip", full, {{1, 0}, {1, 0}, {1, 0}, {-28, 28}, {240, 64}});
    Fill(skip, 0x455a64ffu);
    skip_ = Pressable(skip, "Skip");
    Label(e, skip, "Skip video  >>", 26, 0xffffffffu);
    fullScreen_ = full;

    // Matches a default State; the first update() then switches on whatever is wanted.
    banner->SetActive(false);
    full->SetActive(false);
}

// Elements are looked up through their Refs and skipped when null. SetActive runs only when the
// wanted state differs from the current one.
void AdOverlayView::update(const State& s) {
    if (GameObject* b = banner_.get()) {
        if (b->activeSelf() != s.banner) b->SetActive(s.banner);
        if (Text* t = bannerCaption_.get()) t->text = s.bannerCaption;
    }
    GameObject* full = fullScreen_.get();
    if (!full) return;
    if (full->activeSelf() != s.fullScreen) full->SetActive(s.fullScreen);
    // The texts of a hidden advert may stay old, because the update that shows it rewrites them as
    // well.
    if (!s.fullScreen) return;
    if (Text* t = caption_.get()) t->text = s.caption;
    if (Text* t = countdown_.get()) {
        // A rewarded advert with 3 seconds left reads "Reward in 3 s". An interstitial reads
        // "Close in 2 s" and goes blank once the Close button replaces it.
        if (s.rewarded)
            t->text = "Reward in " + std::to_string(s.secondsLeft) + " s";
        else
            t->text = s.closable ? "" : "Close in " + std::to_string(s.secondsLeft) + " s";
    }
    if (Button* c = close_.get()) {
        bool show = !s.rewarded && s.closable;
        if (c->gameObject().activeSelf() != show) c->gameObject().SetActive(show);
    }
    if (Button* k = skip_.get())
        if (k->gameObject().activeSelf() != s.rewarded) k->gameObject().SetActive(s.rewarded);
}

namespace {
// Uses findService and copes with null, so a press without an overlay does nothing.
AdOverlay* OverlayOf(Engine& e) {
    return e.findService<AdOverlay>();
}
}  // namespace

void AdOverlayControls::Close() {
    if (AdOverlay* o = OverlayOf(engine())) o->close();
}
void AdOverlayControls::Skip() {
    if (AdOverlay* o = OverlayOf(engine())) o->skip();
}
void AdOverlayControls::Click() {
    if (AdOverlay* o = OverlayOf(engine())) o->click();
}
void AdOverlayControls::BannerClick() {
    if (AdOverlay* o = OverlayOf(engine())) o->clickBanner();
}

// These op names are the ones given to Pressable; rename them in both places together.
TL_REGISTER_AS(AdOverlayControls, "AdOverlayControls") {
    c.op("Close", &AdOverlayControls::Close);
    c.op("Skip", &AdOverlayControls::Skip);
    c.op("Click", &AdOverlayControls::Click);
    c.op("BannerClick", &AdOverlayControls::BannerClick);
}

}  // namespace tl
