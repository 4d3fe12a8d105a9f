// Audio files read through libsndfile, a piece at a time.
#include "AudioDecoder.h"

#include <sndfile.h>

namespace Engine {

AudioDecoder::~AudioDecoder() { Close(); }

void AudioDecoder::Close() {
  if (file_) sf_close(file_);
  file_ = nullptr;
}

bool AudioDecoder::Open(const std::string& path) {
  Close();
  SF_INFO info{};
  file_ = sf_open(path.c_str(), SFM_READ, &info);
  // A file that opens but reports no channels, no rate or a negative length is closed again, so an
  // open decoder has at least one channel and a positive rate.
  if (file_ && (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0)) {
    sf_close(file_);
    file_ = nullptr;
  }
  channels_ = file_ ? info.channels : 0;
  frequency_ = file_ ? info.samplerate : 0;
  declaredFrames_ = file_ ? info.frames : 0;
  return file_ != nullptr;
}

bool AudioDecoder::Seek(std::int64_t frame) {
  // sf_seek returns the frame it reached, or -1 on failure, so only an exact landing counts as
  // success.
  return file_ && sf_seek(file_, sf_count_t(frame), SEEK_SET) == sf_count_t(frame);
}

std::int64_t AudioDecoder::Read(float* out, std::int64_t frames) {
  if (!file_ || frames <= 0) return 0;
  const sf_count_t read = sf_readf_float(file_, out, sf_count_t(frames));
  return read > 0 ? read : 0;
}

}  // namespace Engine
