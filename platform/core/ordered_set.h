// Members in the order they were added, each once. Ripples and splashes come and
// go by the dozen a second among hundreds of renderers and scene roots, oldest
// first: a removal leaves a hole, found by a map, and the holes are closed up in
// one pass when there are many or when someone reads the list.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace tl {

template <class T>
class OrderedSet {
public:
    /// False when it was on the list already.
    bool add(T* item) {
        if (!slots_.emplace(item, items_.size()).second) return false;
        items_.push_back(item);
        return true;
    }
    /// False when it was not on the list.
    bool remove(T* item) {
        auto it = slots_.find(item);
        if (it == slots_.end()) return false;
        items_[it->second] = nullptr;
        slots_.erase(it);
        if (++holes_ * 2 > items_.size()) closeHoles();
        return true;
    }
    bool contains(const T* item) const { return slots_.count(item) != 0; }
    size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }

    /// The members in order, without holes.
    const std::vector<T*>& items() const {
        closeHoles();
        return items_;
    }

private:
    void closeHoles() const {
        if (holes_ == 0) return;
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            T* item = items_[i];
            if (!item) continue;
            if (out != i) {  // only what moves down needs its slot told
                slots_[item] = out;
                items_[out] = item;
            }
            ++out;
        }
        items_.resize(out);
        holes_ = 0;
    }

    mutable std::vector<T*> items_;
    mutable std::unordered_map<const T*, size_t> slots_;
    mutable size_t holes_ = 0;
};

}  // namespace tl
