/*
 * Hands out small pointer ids for finger keys, with one map as the record of who holds which.
 */
#include "platform/input/finger_ids.h"

#include <algorithm>

namespace tl {

int FingerIds::find(int64_t finger) const {
    auto it = ids_.find(finger);
    return it == ids_.end() ? kNone : it->second;
}

int FingerIds::id(int64_t finger, bool create) {
    if (const int held = find(finger); held != kNone || !create) return held;
    int id = 1;
    // With 1 and 3 held, the search stops at 2.
    while (std::any_of(ids_.begin(), ids_.end(), [&](const auto& kv) { return kv.second == id; }))
        ++id;
    ids_[finger] = id;
    return id;
}

}  // namespace tl
