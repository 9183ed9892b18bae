// The advert banner's rectangle and whatever the game draws under it, from the
// interface's layout (not from pixels): a banner shows, one frame runs, and every
// drawn element of every other canvas is compared with the banner's strip.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ad_overlay_view.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_tree.h"

namespace tl::testing {

inline void ShowTestBanner(Engine& engine) {
    static const int owner = 0;
    engine.service<AdOverlay>().showBanner(&owner, "A test banner", {});
}

inline UiRect BannerRect(Engine& engine) {
    const AdOverlayView* view = engine.service<AdOverlay>().view();
    if (!view || !view->banner() || !view->banner()->activeInHierarchy()) return {};
    auto p = PlacementOf(*view->banner(), engine.service<UiScreen>().size);
    return p ? p->pixels() : UiRect{};
}

inline std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Paths of the drawn elements outside the advert overlay that overlap the banner by
// more than half a pixel each way. Backdrops (canvases laid out over the whole
// window, past the reserved strip) lie under the banner by design and do not count.
inline std::vector<std::string> UnderTheBanner(Engine& engine) {
    const UiRect banner = BannerRect(engine);
    std::vector<std::string> out;
    if (banner.empty()) return {"(no banner shows)"};
    const AdOverlayView* view = engine.service<AdOverlay>().view();
    for (const UiNode& n : CollectUiNodes(engine, engine.service<UiScreen>().size)) {
        if (view && n.canvas && &n.canvas->gameObject() == view->root()) continue;
        if (n.canvas && !n.canvas->safeArea) continue;
        bool draws = false;
        for (const Graphic* g : n.object->GetComponents<Graphic>()) draws = draws || g->enabled();
        if (!draws) continue;
        const UiRect r = n.placement.pixels();
        const Vec2 lo = glm::max(r.min, banner.min), hi = glm::min(r.max, banner.max);
        if (hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f) out.push_back(PathOf(*n.object));
    }
    return out;
}

}  // namespace tl::testing
