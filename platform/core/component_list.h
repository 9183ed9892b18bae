// Components sorted by creation order, as the frame loop walks them. Removal leaves a
// tombstone (a null entry) that keeps the order sorted, so later removals still find
// theirs by binary search on it; tombstones are compacted in one pass once they exceed
// a quarter of the entries, which keeps removal amortised O(log n) where erasing each
// at once would be O(n) per removal per list.
//
// Each entry also caches whether its component may be called (started and switched
// on), kept equal to the component's own flags by noteCallable, so a walk skips the
// ones that may not (inactive objects) without dereferencing them. Invariant: between
// callbacks, entry.callable == (component started and OnEnable run, OnDisable not).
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
        bool callable;  // false: not started or switched off, the component unread
    };

    /// Components come in the order they are made.
    void add(Component* c) { items_.push_back({c, c->order_, Callable(c)}); }
    /// Marks the component's entry, if it has one, after it started or was switched
    /// on or off.
    void noteCallable(const Component* c) {
        if (Entry* e = find(c)) e->callable = Callable(c);
    }

    /// Makes holes of the given components (any of them may be missing), every one
    /// still readable; `dead` comes in order (ByOrder), so each is searched for
    /// after the one before it.
    void remove(const std::vector<Component*>& dead) {
        auto from = items_.begin();
        for (const Component* d : dead) {
            from = std::lower_bound(from, items_.end(), d->order_, Below);
            if (from == items_.end()) break;
            if (from->component == d) makeHole(*from);
        }
        closeIfHoley();
    }
    /// Makes a hole of one component, if it is here, by a binary search.
    void removeOne(const Component* dead) {
        if (Entry* e = find(dead)) {
            makeHole(*e);
            closeIfHoley();
        }
    }
    /// The order remove wants its dead in.
    static bool ByOrder(const Component* a, const Component* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a < b;
    }
    /// Entry i, possibly a hole; entries added during a walk come after the end it
    /// started with, and no hole closes during a walk (only remove closes them).
    Component* at(size_t i) const { return items_[i].component; }
    /// Entry i if its component may be called, else null (a hole too).
    Component* callableAt(size_t i) const {
        const Entry& e = items_[i];
        return e.callable ? e.component : nullptr;
    }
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
    static bool Callable(const Component* c) { return c->started_ && c->enabledCalled_; }
    static bool Below(const Entry& e, uint64_t order) { return e.order < order; }
    void makeHole(Entry& e) {
        e.component = nullptr;
        ++holes_;
    }
    void closeIfHoley() {
        if (holes_ * 4 > items_.size()) closeHoles();
    }
    Entry* find(const Component* c) {
        auto it = std::lower_bound(items_.begin(), items_.end(), c->order_, Below);
        return it != items_.end() && it->component == c ? &*it : nullptr;
    }
    std::vector<Entry> items_;
    size_t holes_ = 0;
};

}  // namespace tl
