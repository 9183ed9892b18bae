/*
 * Works out keyboard and controller focus from the same back-to-front node list that drawing uses.
 * FocusTargets gathers and sorts the candidate buttons, NextFocus picks one of them by geometry
 * alone, and CanTakeFocus puts a single button through the same tests. The node list is collected
 * anew on each call and nothing is kept between calls. Targets hold raw button pointers, and
 * NextFocus returns a pointer into the caller's vector, so that vector must outlive the result.
 */
#include "platform/ui/ui_navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tree.h"

namespace tl {
namespace {

bool CatchesPointer(const GameObject& go) {
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return true;
    Button* b = go.GetComponent<Button>();
    return b && b->enabled();
}

bool Inside(const GameObject& go, const GameObject& ancestor) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// The top-most element that catches pointers at the pixel belongs to the button.
bool Uncovered(const std::vector<UiNode>& nodes, const Button& b, Vec2 pixel) {
    // Reverse draw order makes the first hit the top one, and it settles the answer. A label or
    // icon below the button in the hierarchy still counts as the button.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!CatchesPointer(*it->object) || !it->placement.pixels().contains(pixel)) continue;
        return Inside(*it->object, b.gameObject());
    }
    return false;
}

bool Takes(const Button& b) {
    return b.enabled() && b.canPress() && b.key.empty() &&
           !(b.onClick.empty() && b.onPointerDown.empty());
}

bool OnScreenAndUncovered(const std::vector<UiNode>& nodes, const UiNode& n, Vec2 screen) {
    const UiRect r = n.placement.pixels();
    const UiRect window{Vec2(0.0f), screen};
    // Only the centre decides: a button partly off the window or partly covered still qualifies
    // while its centre is visible.
    return !r.empty() && window.contains(r.center()) &&
           Uncovered(nodes, *n.object->GetComponent<Button>(), r.center());
}

}  // namespace

bool CanTakeFocus(const Engine& engine, Vec2 screen, const Button& button) {
    // The cheap tests come first, so a button that fails them costs no walk of the interface.
    if (!Takes(button) || !button.gameObject().activeInHierarchy()) return false;
    const std::vector<UiNode> nodes = CollectUiNodes(engine, screen);
    for (const UiNode& n : nodes)
        if (n.object == &button.gameObject()) return OnScreenAndUncovered(nodes, n, screen);
    return false;
}

std::vector<FocusTarget> FocusTargets(const Engine& engine, Vec2 screen) {
    const std::vector<UiNode> nodes = CollectUiNodes(engine, screen);
    std::vector<FocusTarget> out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const UiNode& n = nodes[i];
        Button* b = n.object->GetComponent<Button>();
        if (!b || !Takes(*b) || !OnScreenAndUncovered(nodes, n, screen)) continue;
        // Ancestors come earlier in the list: the nearest one that catches pointers.
        int panel = -1;
        // The test reads j before lowering it, so j runs from i - 1 down to 0 without the unsigned
        // index wrapping.
        for (size_t j = i; j-- > 0 && panel < 0;)
            if (CatchesPointer(*nodes[j].object) && Inside(*n.object, *nodes[j].object))
                panel = static_cast<int>(j);
        out.push_back({b, n.placement.pixels(), panel});
    }
    std::stable_sort(out.begin(), out.end(), [](const FocusTarget& a, const FocusTarget& b) {
        // A panel number is an index into the draw order, so the larger one lies in front; -1, no
        // panel, sorts last.
        if (a.panel != b.panel) return a.panel > b.panel;
        // Rows first: centres less than half a button apart count as one row.
        const float dy = a.pixels.center().y - b.pixels.center().y;
        if (std::abs(dy) > 0.5f * std::min(a.pixels.height(), b.pixels.height())) return dy < 0;
        return a.pixels.center().x < b.pixels.center().x;
    });
    return out;
}

const FocusTarget* NextFocus(const std::vector<FocusTarget>& targets, const UiRect& from,
                             Vec2 direction) {
    // The direction must not be zero, since normalising divides by its length.
    const Vec2 dir = glm::normalize(direction);
    const Vec2 side(-dir.y, dir.x);
    const FocusTarget* best = nullptr;
    float bestCost = 0;
    for (const FocusTarget& t : targets) {
        const Vec2 d = t.pixels.center() - from.center();
        const float along = glm::dot(d, dir), across = std::abs(glm::dot(d, side));
        // Within 60 degrees either side of the direction; straight ahead is cheapest.
        if (along <= 1.0f || across > along * 1.75f) continue;
        // Sideways distance counts double: a target 100 ahead and 40 aside costs 180 and loses to
        // one 150 straight ahead. One 180 aside at 100 ahead was already dropped, as 180 is more
        // than 175.
        const float cost = along + 2.0f * across;
        // The strict comparison keeps the earlier target on a tie, so the order of the list
        // matters.
        if (!best || cost < bestCost) best = &t, bestCost = cost;
    }
    return best;
}

}  // namespace tl
