// A memo of the last few answers to questions asked of the world, by their exact
// inputs. A character standing still asks the same two things every step (is it sunk
// into anything, where is the ground below it). Invariant: a kept answer is given only
// for a bit-identical key, and the key holds the world's solids generation, which
// changes whenever anything an answer depends on does (a solid collider comes, goes,
// moves, changes shape, layer or kind, or the layers' rules change); a stale answer can
// therefore never match. Entries are replaced round robin.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/base/assert.h"
#include "platform/core/math.h"

namespace tl::detail {

// Inputs packed as words and compared bit for bit: 0 and -0 are different questions.
template <int Words>
struct QueryKey {
    std::array<uint32_t, Words> w{};
    int n = 0;
    QueryKey& add(uint64_t v) {
        TL_ASSERT(n + 2 <= Words, "the key has room for the word pair");
        w[n++] = static_cast<uint32_t>(v);
        w[n++] = static_cast<uint32_t>(v >> 32);
        return *this;
    }
    QueryKey& add(const void* p) {
        return add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
    }
    QueryKey& add(float f) {
        TL_ASSERT(n < Words, "the key has room for the word");
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);  // std::bit_cast, which the web build's library lacks
        w[n++] = bits;
        return *this;
    }
    QueryKey& add(const Vec3& v) { return add(v.x).add(v.y).add(v.z); }
    bool operator==(const QueryKey& o) const { return w == o.w; }
};

template <class Key, class Value, int N = 4>
class QueryCache {
public:
    const Value* find(const Key& k) const {
        for (const Entry& e : entries_)
            if (e.used && e.key == k) return &e.value;
        return nullptr;
    }
    void store(const Key& k, Value v) {
        entries_[next_] = {k, std::move(v), true};
        next_ = (next_ + 1) % N;
    }

private:
    struct Entry {
        Key key;
        Value value;
        bool used = false;
    };
    std::array<Entry, N> entries_{};
    int next_ = 0;
};

}  // namespace tl::detail
