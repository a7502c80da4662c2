#pragma once
// A bounded lock-free queue for exactly one producer thread and one consumer thread. Items are
// copied in and out, so they should be small and trivially copyable: neither side allocates.
#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace eng {

template <class T, size_t N>
class SpscQueue {
    static_assert(N >= 2 && (N & (N - 1)) == 0, "capacity must be a power of two");
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // Producer side. False when full (the item is not taken).
    bool Push(const T& item) {
        size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == N) return false;
        items_[tail & (N - 1)] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side. False when empty.
    bool Pop(T& out) {
        size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        out = items_[head & (N - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    static constexpr size_t capacity() { return N; }

private:
    std::array<T, N> items_{};
    // Apart, so the two threads do not fight over one cache line.
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace eng
