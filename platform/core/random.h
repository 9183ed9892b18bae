// The one seeded random source of a run, so a script with the same seed plays the
// same game.
#pragma once

#include <cstdint>
#include <random>

namespace tl {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Float in [min, max].
    float Range(float min, float max) {
        if (max <= min) return min;
        return min + (max - min) * static_cast<float>(unit(gen_));
    }
    // Int in [min, max), as game scripts expect of an int range.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    float value() { return static_cast<float>(unit(gen_)); }

private:
    std::mt19937_64 gen_;
    std::uniform_real_distribution<double> unit{0.0, 1.0};
};

}  // namespace tl
