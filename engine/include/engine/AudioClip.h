// Audio clips: decoded whole into memory as interleaved floats, or, for long ones, left in
// their file and streamed while they play; and their asynchronous loading.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
 public:
  // A clip over samples made in code (interleaved, `channels` per frame). Null when the
  // arguments cannot describe audio (no channels, a rate ≤ 0, a partial last frame).
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<float> samples);
  // Decodes a WAV, FLAC or OGG/Vorbis file whole; the clip's name is the file name without
  // folder and extension. A file that cannot be decoded, or holds more than 2^26 samples, logs
  // "Cannot decode audio file: " + path. Memory follows what the file holds, not what its
  // header claims; a file holding less than it declares logs an error and keeps what decoded.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
  // Opens a file to play it: a clip up to STREAM_LONGER_THAN_SECONDS long is decoded whole, a
  // longer one (a song's track) stays in its file and is decoded a little ahead of where it
  // plays. A length the file does not declare, or declares beyond what its size can hold, is
  // measured by decoding it once (and logged when it differs).
  static std::shared_ptr<AudioClip> Open(const std::string& path);
  static constexpr double STREAM_LONGER_THAN_SECONDS = 10.0;

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  // Frames per second of the clip's own data.
  int Frequency() const { return frequency_; }
  // Length in frames (one frame holds a value per channel).
  std::int64_t Samples() const { return frames_; }
  double Length() const { return frequency_ > 0 ? double(frames_) / frequency_ : 0.0; }
  // Streamed clips hold no samples in memory: Data() is null and Sample() reads 0.
  bool IsStreamed() const { return !file_.empty(); }
  const std::string& StreamedFile() const { return file_; }
  const float* Data() const { return IsStreamed() ? nullptr : data_.data(); }
  // The value of one channel at one frame; 0 outside the clip.
  float Sample(std::int64_t frame, int channel) const;

  // Writes the clip as a 32-bit float WAV file; false (logged) when the file cannot be written.
  bool SaveWav(const std::string& path) const;

 private:
  friend class ClipStream;
  AudioClip() = default;
  static std::shared_ptr<AudioClip> LoadWhole(const std::string& path, bool reportLength);
  // A streamed clip whose file ran out early: logs that once; the rest plays as silence.
  void FileEndsAt(std::int64_t frame) const;
  std::int64_t FramesInFile() const { return framesInFile_.load(std::memory_order_relaxed); }

  std::string name_;
  int channels_ = 0;
  int frequency_ = 0;
  std::int64_t frames_ = 0;
  std::vector<float> data_;
  std::string file_;
  mutable std::atomic<std::int64_t> framesInFile_{0};
};

// A clip being decoded on the loader thread. Poll IsDone() from the main thread; Clip() is
// null until then, and stays null when decoding failed.
class AudioClipRequest {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  std::shared_ptr<AudioClip> Clip() const { return IsDone() ? clip_ : nullptr; }
  const std::string& Path() const { return path_; }

  // Queues the file on the loader thread (started on first use).
  static std::shared_ptr<AudioClipRequest> LoadAsync(const std::string& path);
  // Blocks until every queued load has finished: for shutting down and for tests.
  static void WaitAll();

 private:
  friend class AudioClipLoader;
  std::string path_;
  std::shared_ptr<AudioClip> clip_;
  std::atomic<bool> done_{false};
};

}  // namespace Engine
