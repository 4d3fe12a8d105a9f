// The streaming thread: keeps every registered stream decoded ahead of its reader, off the main
// thread and off the audio thread.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class ClipStream;

class ClipStreamer {
 public:
  // Started with the first stream, joined when the program ends.
  static ClipStreamer& Instance();
  ~ClipStreamer();

  // The stream is served until the last owner lets go of it.
  void Add(const std::shared_ptr<ClipStream>& stream);
  // Something was requested: serve it now rather than at the next round.
  void Wake();

 private:
  ClipStreamer() = default;
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::weak_ptr<ClipStream>> streams_;
  std::thread thread_;
  bool woken_ = false;
  bool stopping_ = false;
};

}  // namespace Engine
