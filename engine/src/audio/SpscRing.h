// A fixed-size single-producer single-consumer queue: the only channel into the audio thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace Engine {

template <typename T, std::size_t CAPACITY>
class SpscRing {
  static_assert((CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");

 public:
  // Producer: false when full (nothing is written).
  bool Push(const T& value) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) == CAPACITY) return false;
    items_[head & (CAPACITY - 1)] = value;
    head_.store(head + 1, std::memory_order_release);
    return true;
  }
  // Consumer: false when empty.
  bool Pop(T& value) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return false;
    value = items_[tail & (CAPACITY - 1)];
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, CAPACITY> items_{};
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace Engine
