// Builders for interface objects in code, shared by the interface tests.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace uitest {

// Left at its defaults, this is a 100 by 100 box in the middle of its parent, which is what tests
// get by passing {}.
struct RectSetup {
    tl::Vec2 anchorMin{0.5f};
    tl::Vec2 anchorMax{0.5f};
    tl::Vec2 pivot{0.5f};
    tl::Vec2 position{0.0f};
    tl::Vec2 size{100.0f};
};

// The returned object belongs to the engine. By default it sorts at 0.
inline tl::GameObject* MakeCanvas(tl::Engine& e, const std::string& name, float match = 1.0f,
                                  int sortOrder = 0) {
    tl::GameObject* go = e.CreateObject(name);
    auto* c = go->AddComponent<tl::Canvas>();
    c->matchWidthOrHeight = match;
    c->sortOrder = sortOrder;
    return go;
}

inline tl::GameObject* MakeRect(tl::Engine& e, const std::string& name, tl::GameObject* parent,
                                const RectSetup& s) {
    tl::GameObject* go = e.CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<tl::RectTransform>();
    rt->anchorMin = s.anchorMin;
    rt->anchorMax = s.anchorMax;
    rt->pivot = s.pivot;
    rt->anchoredPosition = s.position;
    // Added to the span between the anchors: with both at one point it is the size itself, while
    // on stretched anchors -40 means 40 less than the parent.
    rt->sizeDelta = s.size;
    return go;
}

}  // namespace uitest
