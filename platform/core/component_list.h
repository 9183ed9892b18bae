// Components in the order they were made, as the frame loop walks them. A removal
// leaves a hole that keeps its place in the order, so the next removals still find
// theirs by binary search, and holes are closed up in one pass only once they are a
// quarter of the list: ripples die every frame among thousands of components, and
// closing up at each death was a pass over the whole list per list per frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace tl {

class ComponentList {
public:
    struct Entry {
        Component* component;  // null: a hole
        uint64_t order;
    };

    /// Components come in the order they are made.
    void add(Component* c) { items_.push_back({c, c->order_}); }

    /// Makes holes of the given components (any of them may be missing), every one
    /// still readable.
    void remove(const std::vector<Component*>& dead) {
        if (items_.empty()) return;
        for (const Component* d : dead) {
            auto it = std::lower_bound(items_.begin(), items_.end(), d->order_,
                                       [](const Entry& e, uint64_t o) { return e.order < o; });
            if (it != items_.end() && it->component == d) {
                it->component = nullptr;
                ++holes_;
            }
        }
        if (holes_ * 4 > items_.size()) closeHoles();
    }
    /// Makes holes of the components the predicate names, closing them up at once.
    template <class Pred>
    void removeIf(Pred pred) {
        std::erase_if(items_, [&](const Entry& e) { return !e.component || pred(e.component); });
        holes_ = 0;
    }

    /// Entry i, possibly a hole; entries added during a walk come after the end it
    /// started with, and no hole closes during a walk (only remove closes them).
    Component* at(size_t i) const { return items_[i].component; }
    size_t slots() const { return items_.size(); }
    size_t holes() const { return holes_; }

    /// The live components, in order.
    std::vector<Component*> live() const {
        std::vector<Component*> out;
        out.reserve(items_.size() - holes_);
        for (const Entry& e : items_)
            if (e.component) out.push_back(e.component);
        return out;
    }
    void closeHoles() {
        std::erase_if(items_, [](const Entry& e) { return !e.component; });
        holes_ = 0;
    }

private:
    std::vector<Entry> items_;
    size_t holes_ = 0;
};

}  // namespace tl
