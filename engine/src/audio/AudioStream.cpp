// The stream's ring: each side publishes its own counter, and a copy wraps at most once.
#include "engine/AudioStream.h"

#include <algorithm>

namespace Engine {

AudioStream::AudioStream(int capacityFrames)
    : capacity_(std::max(1, capacityFrames)), data_(std::size_t(capacity_) * 2, 0.0f) {}

int AudioStream::Space() const {
  const std::int64_t written = written_.load(std::memory_order_relaxed);
  return capacity_ - int(written - read_.load(std::memory_order_acquire));
}

int AudioStream::Buffered() const {
  return int(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

int AudioStream::Write(const float* stereo, int frames) {
  const std::int64_t written = written_.load(std::memory_order_relaxed);
  const int n = std::clamp(frames, 0, Space());
  const int at = int(written % capacity_);
  const int first = std::min(n, capacity_ - at);
  std::copy_n(stereo, std::size_t(first) * 2, data_.data() + std::size_t(at) * 2);
  std::copy_n(stereo + std::size_t(first) * 2, std::size_t(n - first) * 2, data_.data());
  // The frames are in place before the reader may see them.
  written_.store(written + n, std::memory_order_release);
  return n;
}

int AudioStream::Read(float* stereo, int frames) {
  const std::int64_t read = read_.load(std::memory_order_relaxed);
  const int available = int(written_.load(std::memory_order_acquire) - read);
  const int wanted = std::max(0, frames);
  const int n = std::min(wanted, available);
  const int at = int(read % capacity_);
  const int first = std::min(n, capacity_ - at);
  std::copy_n(data_.data() + std::size_t(at) * 2, std::size_t(first) * 2, stereo);
  std::copy_n(data_.data(), std::size_t(n - first) * 2, stereo + std::size_t(first) * 2);
  // Copied out before the writer may reuse the room.
  read_.store(read + n, std::memory_order_release);
  if (n < wanted) starved_.store(starved_.load(std::memory_order_relaxed) + (wanted - n), std::memory_order_relaxed);
  return n;
}

}  // namespace Engine
