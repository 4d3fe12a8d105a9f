// Clips decoded whole into memory or opened for streaming, and the loader thread for
// asynchronous loads.
#include "engine/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>

#include "AudioDecoder.h"
#include "engine/Log.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  if (channels <= 0 || frequency <= 0 || samples.size() % std::size_t(channels) != 0) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->frames_ = std::int64_t(samples.size() / std::size_t(channels));
  clip->data_ = std::move(samples);
  return clip;
}

namespace {

// A clip decoded whole is refused beyond 256 MB of samples (11 minutes of stereo).
constexpr std::int64_t MAX_SAMPLES = std::int64_t(1) << 26;
// Positions are read as int samples: a streamed clip must stay below that.
constexpr std::int64_t MAX_STREAMED_FRAMES = std::numeric_limits<int>::max();
// More frames than this per byte of file is no real encoding (it would be under 24 kbit/s for
// 48 kHz stereo): such a declared length is a damaged or doctored header.
constexpr std::int64_t MAX_FRAMES_PER_BYTE = 16;
constexpr std::int64_t READ_FRAMES = 16384;

std::string Seconds(std::int64_t frames, int frequency) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", double(frames) / std::max(1, frequency));
  return text;
}

// Whether the header's length can be believed for a file of `bytes` bytes.
bool Plausible(std::int64_t declared, std::uintmax_t bytes) {
  return declared >= 0 && std::uintmax_t(declared) <= std::uintmax_t(bytes) * MAX_FRAMES_PER_BYTE;
}

std::uintmax_t FileBytes(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  return ec ? 0 : bytes;
}

void ReportLength(const std::string& path, std::int64_t declared, bool believed, std::int64_t held,
                  int frequency) {
  if (!believed && declared >= std::numeric_limits<sf_count_t>::max() / 2) {
    Log::Error("Audio file does not declare its length: " + path + " (holds " +
               Seconds(held, frequency) + ")");
  } else if (held < declared) {
    Log::Error("Audio file ends before its declared length: " + path + " (" +
               Seconds(held, frequency) + " of " + Seconds(declared, frequency) + ")");
  }
}

// Counts the frames a file really holds by decoding it through once.
std::int64_t MeasureFrames(AudioDecoder& decoder) {
  std::vector<float> scratch(std::size_t(READ_FRAMES) * std::size_t(decoder.Channels()));
  std::int64_t total = 0;
  for (std::int64_t got; (got = decoder.Read(scratch.data(), READ_FRAMES)) > 0;) total += got;
  return total;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) { return LoadWhole(path, true); }

std::shared_ptr<AudioClip> AudioClip::LoadWhole(const std::string& path, bool reportLength) {
  AudioDecoder decoder;
  if (!decoder.Open(path)) {
    Log::Error("Cannot decode audio file: " + path);
    return nullptr;
  }
  const int channels = decoder.Channels();
  const std::int64_t declared = decoder.DeclaredFrames();
  const bool believed = Plausible(declared, FileBytes(path));
  // A length that cannot be believed is measured first (decoding costs time, not memory), so
  // that the samples are held once, at their true size, whatever the header claimed.
  std::int64_t length = declared;
  if (!believed) {
    length = MeasureFrames(decoder);
    if (!decoder.Seek(0) && !decoder.Open(path)) length = 0;
  }
  if (length > MAX_SAMPLES / channels) {
    Log::Error("Cannot decode audio file: " + path);
    return nullptr;
  }
  // Reserved, not filled: only what decodes is ever written, so a header that overstates still
  // costs no more than the file holds.
  std::vector<float> samples;
  samples.reserve(std::size_t(length) * std::size_t(channels));
  std::int64_t frames = 0;
  while (frames < length) {
    const std::int64_t want = std::min(READ_FRAMES, length - frames);
    samples.resize(std::size_t(frames + want) * std::size_t(channels));
    const std::int64_t got = decoder.Read(samples.data() + frames * channels, want);
    frames += got;
    if (got < want) break;
  }
  // A believed header over a file that ran out: keep what decoded.
  samples.resize(std::size_t(frames) * std::size_t(channels));
  if (samples.capacity() > samples.size() + samples.size() / 4) samples.shrink_to_fit();
  if (reportLength) ReportLength(path, declared, believed, frames, decoder.Frequency());
  return Create(std::filesystem::path(path).stem().string(), channels, decoder.Frequency(),
                std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Open(const std::string& path) {
  AudioDecoder decoder;
  if (!decoder.Open(path)) {
    Log::Error("Cannot decode audio file: " + path);
    return nullptr;
  }
  const std::int64_t declared = decoder.DeclaredFrames();
  const bool believed = Plausible(declared, FileBytes(path));
  const auto wholeUpTo = std::int64_t(STREAM_LONGER_THAN_SECONDS * decoder.Frequency());
  if (believed && declared <= wholeUpTo) return LoadFile(path);
  std::int64_t frames = declared;
  if (!believed) {
    frames = MeasureFrames(decoder);
    ReportLength(path, declared, believed, frames, decoder.Frequency());
    if (frames <= wholeUpTo) return LoadWhole(path, false);
  }
  if (frames > MAX_STREAMED_FRAMES) {
    Log::Error("Cannot decode audio file: " + path);
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::filesystem::path(path).stem().string();
  clip->channels_ = decoder.Channels();
  clip->frequency_ = decoder.Frequency();
  clip->frames_ = frames;
  clip->framesInFile_ = frames;
  clip->file_ = path;
  return clip;
}

void AudioClip::FileEndsAt(std::int64_t frame) const {
  std::int64_t known = framesInFile_.load(std::memory_order_relaxed);
  while (frame < known && !framesInFile_.compare_exchange_weak(known, frame)) {
  }
  if (frame < known && known == frames_) {
    // Only the first discovery is told; every later stream starts from what it found.
    Log::Error("Audio file ends before its declared length: " + file_ + " (" +
               Seconds(frame, frequency_) + " of " + Seconds(frames_, frequency_) +
               "); the rest plays as silence");
  }
}

float AudioClip::Sample(std::int64_t frame, int channel) const {
  if (IsStreamed() || frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  return data_[std::size_t(frame * channels_ + channel)];
}

bool AudioClip::SaveWav(const std::string& path) const {
  SF_INFO info{};
  info.channels = channels_;
  info.samplerate = frequency_;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    Log::Error("Cannot write audio file: " + path);
    return false;
  }
  sf_count_t written = 0;
  if (IsStreamed()) {
    AudioDecoder decoder;
    std::vector<float> piece(std::size_t(READ_FRAMES) * std::size_t(channels_));
    if (decoder.Open(file_) && decoder.Channels() == channels_) {
      for (std::int64_t got; written < frames_ &&
                             (got = decoder.Read(piece.data(), std::min(READ_FRAMES, frames_ - written))) > 0;) {
        written += sf_writef_float(file, piece.data(), got);
      }
    }
  } else {
    written = sf_writef_float(file, data_.data(), frames_);
  }
  sf_close(file);
  if (written != frames_) {
    Log::Error("Cannot write audio file: " + path);
    return false;
  }
  return true;
}

// One thread decodes queued files in order; it starts with the first request and is joined
// when the program ends.
class AudioClipLoader {
 public:
  static AudioClipLoader& Instance() {
    static AudioClipLoader loader;
    return loader;
  }

  void Queue(std::shared_ptr<AudioClipRequest> request) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(request));
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void WaitAll() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

  ~AudioClipLoader() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      auto request = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      request->clip_ = AudioClip::Open(request->path_);
      request->done_.store(true, std::memory_order_release);
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::shared_ptr<AudioClipRequest>> queue_;
  std::thread thread_;
  bool busy_ = false;
  bool stopping_ = false;
};

std::shared_ptr<AudioClipRequest> AudioClipRequest::LoadAsync(const std::string& path) {
  auto request = std::make_shared<AudioClipRequest>();
  request->path_ = path;
  AudioClipLoader::Instance().Queue(request);
  return request;
}

void AudioClipRequest::WaitAll() { AudioClipLoader::Instance().WaitAll(); }

}  // namespace Engine
