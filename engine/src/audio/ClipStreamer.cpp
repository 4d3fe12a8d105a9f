// One thread decodes for every stream in rounds: woken by a new request, or every few
// milliseconds to top up what the voices have played since.
#include "ClipStreamer.h"

#include <chrono>

#include "ClipStream.h"

namespace Engine {
namespace {
// A ring holds seconds of sound, so a round this often is far ahead of any reader.
constexpr auto ROUND = std::chrono::milliseconds(10);
}  // namespace

ClipStreamer& ClipStreamer::Instance() {
  static ClipStreamer streamer;
  return streamer;
}

ClipStreamer::~ClipStreamer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ClipStreamer::Add(const std::shared_ptr<ClipStream>& stream) {
  {
    std::lock_guard lock(mutex_);
    streams_.push_back(stream);
    woken_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void ClipStreamer::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

void ClipStreamer::Run() {
  std::vector<std::shared_ptr<ClipStream>> round;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    round.clear();
    std::erase_if(streams_, [&](const std::weak_ptr<ClipStream>& weak) {
      auto stream = weak.lock();
      if (stream) round.push_back(std::move(stream));
      return !stream;
    });
    woken_ = false;
    lock.unlock();
    for (const auto& stream : round) stream->Produce();
    // The last owner may be this thread: a stream closes its file here, not on the audio thread.
    round.clear();
    lock.lock();
    wake_.wait_for(lock, ROUND, [this] { return stopping_ || woken_; });
  }
}

}  // namespace Engine
