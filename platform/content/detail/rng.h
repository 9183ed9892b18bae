// Small seeded generator for the content library. Our own so results do not depend on
// the standard library's distributions, which differ between implementations.
#pragma once

#include <cstdint>

namespace tl::detail {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    uint64_t next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    float uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    /// Uniform in [-1, 1).
    float signedUnit() { return uniform() * 2.0f - 1.0f; }
    /// Uniform integer in [lo, hi].
    int rangeInt(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
    }

private:
    uint64_t state_;
};

/// Derives an independent seed for one use of a caller's seed.
inline uint32_t mixSeed(uint32_t seed, uint32_t salt) {
    return static_cast<uint32_t>(Rng(static_cast<uint64_t>(seed) << 32 | salt).next());
}

}  // namespace tl::detail
