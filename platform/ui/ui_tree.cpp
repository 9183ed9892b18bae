/*
 * Flattens the interface of the loaded scenes into one list of placed elements. RootCanvases finds
 * the outermost enabled canvases and puts them in paint order; Collect then walks each one,
 * handing placement and opacity down from parent to child. The nodes hold raw pointers into the
 * scenes, so a list is good only while those objects live.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"

namespace tl {
namespace {

void FindCanvases(GameObject& go, std::vector<Canvas*>& out) {
    if (!go.activeInHierarchy()) return;
    if (Canvas* c = go.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // canvases inside it are ordinary elements
    }
    // A disabled canvas does not end the search, so an enabled one below it can still become a
    // root.
    for (Transform* t : go.transform().children()) FindCanvases(t->gameObject(), out);
}

void Collect(GameObject& go, const UiNode& here, std::vector<UiNode>& out) {
    out.push_back(here);
    // Changed only after this node is stored, so a disabled button fades its children but not
    // itself. Nested ones multiply: 0.5 inside 0.5 leaves 0.25.
    float childAlpha = here.inheritedAlpha;
    if (Button* b = go.GetComponent<Button>(); b && b->enabled() && !b->interactable)
        childAlpha *= b->disabledColor.a;
    for (Transform* t : go.transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy()) continue;
        UiNode n{&child, here.canvas, ChildPlacement(here.placement, child), childAlpha};
        Collect(child, n, out);
    }
}

}  // namespace

std::vector<Canvas*> RootCanvases(const Engine& engine) {
    std::vector<Canvas*> out;
    // Only the scene roots that hold a canvas are walked, in the scenes' own order.
    const auto* registry = engine.findService<CanvasRegistry>();
    if (!registry) return out;
    // A root holding several canvases appears here more than once, which does no harm: it is only
    // searched for, and each scene root is walked once.
    std::vector<const GameObject*> holders;
    for (const Ref<Canvas>& ref : registry->canvases()) {
        const Canvas* c = ref.get();
        if (!c) continue;
        const Transform* top = &c->transform();
        while (top->parent()) top = top->parent();
        holders.push_back(&top->gameObject());
    }
    if (holders.empty()) return out;
    for (Scene* s : engine.loadedScenes())
        for (GameObject* root : s->roots())
            if (std::find(holders.begin(), holders.end(), root) != holders.end())
                FindCanvases(*root, out);
    // A stable sort, so canvases with equal sortOrder stay in scene and hierarchy order.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<UiNode> CollectUiNodes(const Engine& engine, Vec2 screen) {
    std::vector<UiNode> out;
    for (Canvas* c : RootCanvases(engine)) {
        UiNode n{&c->gameObject(), c, FittedCanvasPlacement(*c, screen), 1.0f};
        Collect(c->gameObject(), n, out);
    }
    return out;
}

}  // namespace tl
