#pragma once
// The shared random generator. Whole numbers exclude the upper bound, reals include both.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint32_t seed = std::random_device{}()) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }
    // [min, max); returns min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    // [min, max], both ends included.
    float Range(float min, float max) {
        if (max <= min) return min;
        return min + (max - min) * Value();
    }
    // [0, 1]
    float Value() { return float(gen_() % 16777217u) / 16777216.0f; }
    std::mt19937& generator() { return gen_; }

private:
    std::mt19937 gen_;
};

}  // namespace eng
