// Values by increasing id in one array. Ids handed out one after another append at
// the end, a lookup halves the array, and a walk over all of them is a walk over
// memory: the audio voices are walked several times a frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tl {

template <class Id, class V>
class IdMap {
public:
    using Entry = std::pair<Id, V>;

    V* find(Id id) {
        auto it = at(id);
        return it != items_.end() && it->first == id ? &it->second : nullptr;
    }
    const V* find(Id id) const { return const_cast<IdMap*>(this)->find(id); }
    bool contains(Id id) const { return find(id) != nullptr; }

    /// Sets the value under the id, adding it where it belongs when new.
    V& set(Id id, V value) {
        if (items_.empty() || items_.back().first < id)
            return items_.emplace_back(id, std::move(value)).second;
        auto it = at(id);
        if (it != items_.end() && it->first == id) return it->second = std::move(value);
        return items_.emplace(it, id, std::move(value))->second;
    }
    /// False when the id was not there.
    bool erase(Id id) {
        auto it = at(id);
        if (it == items_.end() || it->first != id) return false;
        items_.erase(it);
        return true;
    }
    /// Removes every entry the predicate (given the entry) says to, in one pass.
    template <class Pred>
    void eraseIf(Pred pred) {
        items_.erase(std::remove_if(items_.begin(), items_.end(), pred), items_.end());
    }
    void clear() { items_.clear(); }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    typename std::vector<Entry>::iterator at(Id id) {
        return std::lower_bound(items_.begin(), items_.end(), id,
                                [](const Entry& e, Id key) { return e.first < key; });
    }
    std::vector<Entry> items_;
};

}  // namespace tl
