// The ring between a streamed clip's decoder and the voice playing it.
#include "ClipStream.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace Engine {
namespace {

// Passes decoded frames from one producer to one reader through atomics that pack an epoch with a
// stream frame, so both change in a single store. Request publishes a new epoch, Begin has the
// reader take it on, and Produce then refills from its start and advances produced_, which
// ReadableEnd turns into the reader's limit. Consumed hands room back. A position from another
// epoch is ignored.
constexpr int FRAME_BITS = 48;
constexpr std::uint64_t FRAME_MASK = (std::uint64_t(1) << FRAME_BITS) - 1;

std::uint64_t Pack(std::uint32_t epoch, std::int64_t frame) {
  // Masking keeps the frame out of the epoch bits.
  return (std::uint64_t(epoch & 0xffffu) << FRAME_BITS) | (std::uint64_t(frame) & FRAME_MASK);
}
std::uint32_t EpochOf(std::uint64_t packed) { return std::uint32_t(packed >> FRAME_BITS); }
std::int64_t FrameOf(std::uint64_t packed) { return std::int64_t(packed & FRAME_MASK); }

}  // namespace

ClipStream::ClipStream(std::shared_ptr<const AudioClip> clip)
    : clip_(std::move(clip)),
      channels_(std::max(1, clip_->Channels())),
      ring_(std::size_t(RING_FRAMES) * std::size_t(channels_), 0.0f) {}

// After 65535 the remainder is 0 and the next epoch is 1, so the wrap skips 0.
std::uint32_t ClipStream::Request(std::int64_t frame) {
  // Epochs live in 16 bits and are only compared for equality; 0 means "none".
  requestEpoch_ = (requestEpoch_ % 0xffffu) + 1;
  request_.store(Pack(requestEpoch_, std::max<std::int64_t>(0, frame)), std::memory_order_release);
  return requestEpoch_;
}

void ClipStream::Produce(std::int64_t ahead) {
  const std::uint64_t request = request_.load(std::memory_order_acquire);
  const std::uint32_t epoch = EpochOf(request);
  const std::int64_t length = clip_->Samples();
  // The length check also keeps the modulo below from dividing by zero.
  if (epoch == 0 || length <= 0 || retired_.load(std::memory_order_relaxed)) return;
  if (epoch != producerEpoch_) {
    // The ring is rewritten only once the reader has moved to this epoch (or, for the first
    // one, before any reader exists), so that nothing it still reads changes under it.
    const std::uint32_t reader = EpochOf(consumed_.load(std::memory_order_acquire));
    // Returning leaves the request in place for a later call to try again.
    if (reader != epoch && !(reader == 0 && producerEpoch_ == 0)) return;
    producerEpoch_ = epoch;
    writeFrame_ = FrameOf(request);
    produced_.store(Pack(epoch, writeFrame_), std::memory_order_release);
  }
  const std::uint64_t consumed = consumed_.load(std::memory_order_acquire);
  // Until the reader begins this epoch, its position belongs to an older one, so filling is
  // measured from the requested frame.
  const std::int64_t from = EpochOf(consumed) == epoch ? FrameOf(consumed) : FrameOf(request);
  const std::int64_t limit = from + std::clamp<std::int64_t>(ahead, 0, RING_FRAMES);
  const bool loop = loop_.load(std::memory_order_relaxed);
  while (writeFrame_ < limit) {
    const std::int64_t clipFrame = writeFrame_ % length;
    if (!loop && writeFrame_ >= length) break;
    const std::int64_t slot = writeFrame_ & (RING_FRAMES - 1);
    // Each run stops at the clip's end and the ring's end, so Decode gets one contiguous piece.
    // With a looping clip of 100000 frames and writeFrame_ at 99000, at most 1000 frames are
    // decoded, and the next run starts at clip frame 0.
    const std::int64_t frames =
        std::min({limit - writeFrame_, CHUNK_FRAMES, length - clipFrame, RING_FRAMES - slot});
    Decode(clipFrame, ring_.data() + std::size_t(slot) * std::size_t(channels_), frames);
    writeFrame_ += frames;
    // Stored after decoding, so a reader that sees the new end also sees the samples.
    produced_.store(Pack(epoch, writeFrame_), std::memory_order_release);
    // A newer play or seek is waiting: stop filling for this one.
    if (EpochOf(request_.load(std::memory_order_acquire)) != epoch) break;
  }
}

void ClipStream::Decode(std::int64_t clipFrame, float* out, std::int64_t frames) {
  std::int64_t got = 0;
  const std::int64_t inFile = std::min(frames, clip_->FramesInFile() - clipFrame);
  if (inFile > 0) {
    // The file is tried once; after a failure the stream stays silent instead of reopening at
    // every chunk.
    if (!openTried_) {
      openTried_ = true;
      if (!decoder_.Open(clip_->StreamedFile()) || decoder_.Channels() != clip_->Channels() ||
          decoder_.Frequency() != clip_->Frequency()) {
        decoder_.Close();
        Log::Error("Cannot decode audio file: " + clip_->StreamedFile());
      } else {
        decoderFrame_ = 0;
      }
    }
    if (decoder_.IsOpen() && decoderFrame_ != clipFrame) {
      // Sequential chunks need no seek. A failed seek leaves -1, which skips the read and makes
      // the next call seek again.
      decoderFrame_ = decoder_.Seek(clipFrame) ? clipFrame : -1;
    }
    if (decoder_.IsOpen() && decoderFrame_ == clipFrame) {
      got = decoder_.Read(out, inFile);
      decoderFrame_ += got;
    }
    if (got < inFile) clip_->FileEndsAt(clipFrame + got);
  }
  // Whatever was not decoded becomes silence, overwriting old samples left in the ring.
  std::fill(out + got * channels_, out + frames * channels_, 0.0f);
}

void ClipStream::Begin(std::uint32_t epoch, std::int64_t frame) {
  readerEpoch_ = epoch;
  readerBegin_ = frame;
  // This store is what lets the producer overwrite the ring for the new epoch, so the reader must
  // be done with the old frames by now.
  consumed_.store(Pack(epoch, frame), std::memory_order_release);
}

std::int64_t ClipStream::ReadableEnd() const {
  const std::uint64_t produced = produced_.load(std::memory_order_acquire);
  // Before the producer reaches the reader's epoch, the end equals the beginning and nothing is
  // readable.
  return EpochOf(produced) == readerEpoch_ && readerEpoch_ != 0 ? FrameOf(produced) : readerBegin_;
}

void ClipStream::Consumed(std::int64_t streamFrame) {
  consumed_.store(Pack(readerEpoch_, std::max(streamFrame, readerBegin_)), std::memory_order_release);
}

}  // namespace Engine
