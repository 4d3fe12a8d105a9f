// An open audio file read in pieces with libsndfile: what streamed clips decode from and what
// whole clips are decoded with.
#pragma once

#include <cstdint>
#include <string>

struct sf_private_tag;

namespace Engine {

class AudioDecoder {
 public:
  AudioDecoder() = default;
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  // False when the file cannot be opened or describes no audio (nothing is logged here).
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  void Close();
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  // The length the file's header declares, in frames. A damaged file may hold fewer (or, with
  // a doctored header, far fewer): readers must not trust it for sizing memory.
  std::int64_t DeclaredFrames() const { return declaredFrames_; }

  // Moves to `frame` (exact); false when the decoder cannot get there.
  bool Seek(std::int64_t frame);
  // Decodes up to `frames` interleaved frames into `out`; fewer at the end of the data or on a
  // decoding error.
  std::int64_t Read(float* out, std::int64_t frames);

 private:
  sf_private_tag* file_ = nullptr;
  int channels_ = 0;
  int frequency_ = 0;
  std::int64_t declaredFrames_ = 0;
};

}  // namespace Engine
