// Clips decoded whole into memory with libsndfile, and the loader thread for asynchronous loads.
#include "engine/AudioClip.h"

#include <sndfile.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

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

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  // A decoded clip is held whole: refuse more than 256 MB of samples (11 minutes of stereo).
  constexpr sf_count_t MAX_SAMPLES = sf_count_t(1) << 26;
  if (!file || info.channels <= 0 || info.samplerate <= 0 || info.frames < 0 ||
      info.frames > MAX_SAMPLES / info.channels) {
    if (file) sf_close(file);
    Log::Error("Cannot decode audio file: " + path);
    return nullptr;
  }
  std::vector<float> samples(std::size_t(info.frames) * std::size_t(info.channels));
  const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
  sf_close(file);
  // Some encoders report more frames than they hold: keep what decoded.
  samples.resize(std::size_t(std::max<sf_count_t>(read, 0)) * std::size_t(info.channels));
  return Create(std::filesystem::path(path).stem().string(), info.channels, info.samplerate,
                std::move(samples));
}

float AudioClip::Sample(std::int64_t frame, int channel) const {
  if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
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
  const sf_count_t written = sf_writef_float(file, data_.data(), frames_);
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
      request->clip_ = AudioClip::LoadFile(request->path_);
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
