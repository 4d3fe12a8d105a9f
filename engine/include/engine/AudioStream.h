// Stereo frames made in code (a synthesizer) on the way to the mixer: a ring that the main thread
// writes ahead and the audio thread reads, with no lock and no allocation after it is made.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace Engine {

// One writer thread and one reader thread. The writer decides how far ahead of the mixer it
// runs by how full it keeps the ring; the reader never waits: what is not there yet is silence.
class AudioStream {
 public:
  // Room for `capacityFrames` interleaved stereo frames (at least one).
  explicit AudioStream(int capacityFrames);
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  int Capacity() const { return capacity_; }

  // --- Writer ------------------------------------------------------------------------------
  // Frames that Write would take now.
  int Space() const;
  // Copies up to Space() frames from `stereo`; the number taken.
  int Write(const float* stereo, int frames);

  // --- Reader ------------------------------------------------------------------------------
  // Frames written and not read yet (either side may ask).
  int Buffered() const;
  // Copies up to `frames` frames into `stereo` and returns how many; the frames asked for and
  // missing count as starved, and `stereo` past the returned count is left as it was.
  int Read(float* stereo, int frames);

  std::int64_t FramesRead() const { return read_.load(std::memory_order_acquire); }
  // Frames the reader wanted and did not get: each one was heard as silence.
  std::int64_t StarvedFrames() const { return starved_.load(std::memory_order_relaxed); }

 private:
  int capacity_;
  std::vector<float> data_;
  // Frames ever written and read; their difference is what the ring holds.
  std::atomic<std::int64_t> written_{0};
  std::atomic<std::int64_t> read_{0};
  std::atomic<std::int64_t> starved_{0};
};

}  // namespace Engine
