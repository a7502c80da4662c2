/*
 * Returns shuffled copies by giving each position a random key and sorting the positions by key.
 * The public functions share one template, which takes a newly seeded generator for each call that
 * has something to shuffle. The only state kept between calls is an atomic counter that goes into
 * the seed.
 */
#include "core/RandomizeGlobal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <random>

namespace {

// A fresh generator per call: the device's entropy, a call counter and the clock, so calls
// stay unrelated even where random_device is weak.
std::mt19937 FreshGenerator() {
    // Atomic, so calls from several threads at once still get different numbers.
    static std::atomic<uint32_t> calls{0};
    std::random_device rd;
    const uint64_t t =
        uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seq{rd(), rd(), calls.fetch_add(1) + 0x9e3779b9u, uint32_t(t), uint32_t(t >> 32)};
    return std::mt19937(seq);
}

// Sorts indices rather than elements, and copies the elements once at the end. Keys 50, 10, 30 for
// a, b, c give the order 1, 2, 0 and so the result b, c, a.
template <class T>
std::vector<T> Shuffled(const std::vector<T>& in, int passes) {
    if (in.size() < 2) return in;
    std::mt19937 gen = FreshGenerator();
    std::uniform_int_distribution<int32_t> keyOf(0, 2147483646);  // below 2^31 - 1
    std::vector<size_t> order(in.size());
    std::vector<int32_t> keys(in.size());
    for (int p = 0; p < std::max(passes, 1); ++p) {
        for (auto& k : keys) k = keyOf(gen);
        std::iota(order.begin(), order.end(), size_t(0));
        // Equal keys keep their input order.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    }
    std::vector<T> out;
    out.reserve(in.size());
    for (size_t i : order) out.push_back(in[i]);
    return out;
}

}  // namespace

std::vector<int> RandomizeGlobal::CreatAnSimpleIntArray(int theLength, bool andShuffleIt) {
    // A negative length counts as 0; converted directly to size_t it would ask for an enormous
    // array.
    std::vector<int> a(size_t(std::max(theLength, 0)));
    std::iota(a.begin(), a.end(), 0);
    return andShuffleIt ? ShuffleInt(a, 2) : a;
}

std::vector<int> RandomizeGlobal::ShuffleInt(const std::vector<int>& oriArray, int sflTime) {
    return Shuffled(oriArray, sflTime);
}

std::vector<std::string> RandomizeGlobal::ShuffleStringArray(
    const std::vector<std::string>& oriArray, int sflTime) {
    return Shuffled(oriArray, sflTime);
}

std::vector<std::string> RandomizeGlobal::ShuffleListString(const std::vector<std::string>& theList,
                                                            int sflTime) {
    return Shuffled(theList, sflTime);
}
