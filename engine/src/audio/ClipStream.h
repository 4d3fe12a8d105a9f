// One playing of a streamed clip: a ring of decoded frames that a producer (the streaming
// thread, or in headless runs the mixer itself) fills ahead of the voice that reads it on the
// audio thread. The reader never waits: a frame not decoded yet plays as silence.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "AudioDecoder.h"

namespace Engine {

class AudioClip;

// Positions are "stream frames": clip frames counted on through the wraps of a looping voice,
// so that they only grow while a voice plays on. A play or a seek starts a new epoch at a new
// frame; the producer refills from there once the reader has taken that epoch on, never
// touching ring frames the reader may still be reading.
class ClipStream {
 public:
  static constexpr std::int64_t RING_FRAMES = std::int64_t(1) << 17;  // 2.7 s at 48 kHz
  static constexpr std::int64_t CHUNK_FRAMES = 4096;

  explicit ClipStream(std::shared_ptr<const AudioClip> clip);
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  const AudioClip& Clip() const { return *clip_; }

  // --- Main thread ---------------------------------------------------------------------------
  // The next epoch starts at clip frame `frame`; its number is what the reader begins with.
  std::uint32_t Request(std::int64_t frame);
  // Whether the producer runs on past the clip's end into its start again.
  void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
  // Nobody will start reading it again: the producer stops decoding for it.
  void Retire() { retired_.store(true, std::memory_order_relaxed); }
  // Frames the reader wanted before they were decoded, over the stream's life.
  std::int64_t Underruns() const { return underruns_.load(std::memory_order_relaxed); }

  // --- Producer --------------------------------------------------------------------------------
  // Decodes the requested epoch up to `ahead` frames past where the reader stands (at most the
  // ring). Opens the file on first use. One producer at a time.
  void Produce(std::int64_t ahead = RING_FRAMES);

  // --- Reader (audio thread) -----------------------------------------------------------------
  void Begin(std::uint32_t epoch, std::int64_t frame);
  // The stream frames [BeginFrame(), ReadableEnd()) are decoded and may be read.
  std::int64_t BeginFrame() const { return readerBegin_; }
  std::int64_t ReadableEnd() const;
  const float* FrameAt(std::int64_t streamFrame) const {
    return ring_.data() + std::size_t(streamFrame & (RING_FRAMES - 1)) * std::size_t(channels_);
  }
  // Frames before `streamFrame` will not be read again: the producer may reuse them.
  void Consumed(std::int64_t streamFrame);
  void CountUnderruns(std::int64_t frames) { underruns_.fetch_add(frames, std::memory_order_relaxed); }

 private:
  void Decode(std::int64_t clipFrame, float* out, std::int64_t frames);

  std::shared_ptr<const AudioClip> clip_;
  int channels_;
  std::vector<float> ring_;

  // Each holds an epoch in its top 16 bits and a stream frame below.
  std::atomic<std::uint64_t> request_{0};   // main thread → producer
  std::atomic<std::uint64_t> consumed_{0};  // reader → producer (epoch 0: no reader yet)
  std::atomic<std::uint64_t> produced_{0};  // producer → reader: decoded up to this frame
  std::atomic<bool> loop_{false};
  std::atomic<bool> retired_{false};
  std::atomic<std::int64_t> underruns_{0};

  // Main thread only.
  std::uint32_t requestEpoch_ = 0;
  // Producer only.
  AudioDecoder decoder_;
  bool openTried_ = false;
  std::uint32_t producerEpoch_ = 0;
  std::int64_t writeFrame_ = 0;
  std::int64_t decoderFrame_ = -1;  // the clip frame the decoder reads next
  // Reader only.
  std::uint32_t readerEpoch_ = 0;
  std::int64_t readerBegin_ = 0;
};

}  // namespace Engine
