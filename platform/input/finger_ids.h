// The pointer ids of a touch screen's fingers. Each backend names a finger by its own
// key (a number that stays the same while the finger is down); the interface follows
// pointers by small ids, 0 being the mouse's. A finger takes the lowest id from 1 up
// that no finger holds, and keeps it until it is released, so a second finger put down
// while the first still holds its id never takes that id over.
#pragma once

#include <cstdint>
#include <map>

namespace tl {

class FingerIds {
public:
    /// What an unknown finger has.
    static constexpr int kNone = -1;

    /// The id the finger holds; with create, an unknown finger takes the lowest free id.
    /// kNone for an unknown finger without create.
    int id(int64_t finger, bool create);
    /// The id the finger holds, or kNone.
    int find(int64_t finger) const;
    /// The finger is up: its id is free for the next finger. Unknown fingers are ignored.
    void release(int64_t finger) { ids_.erase(finger); }
    void clear() { ids_.clear(); }
    /// No finger is down.
    bool empty() const { return ids_.empty(); }

private:
    std::map<int64_t, int> ids_;  // finger key to pointer id
};

}  // namespace tl
