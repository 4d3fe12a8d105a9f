// Headless engine for tests: a runtime on the simulated clock, frame stepping, scenes from text,
// event injection, and a temporary folder that is removed afterwards.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/MemoryStore.h"
#include "engine/Runtime.h"
#include "null/NullPlatform.h"

namespace Support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string File(std::string_view relative) const { return (path_ / relative).string(); }
  // Writes a file below the folder, creating folders on the way.
  void Write(std::string_view relative, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

class Harness {
 public:
  // A runtime whose assets folder is a fresh temporary folder (fill it with Assets().Write).
  explicit Harness(Engine::EngineConfig config = {});
  ~Harness();

  Engine::Runtime& Runtime() { return *runtime_; }
  Engine::NullPlatform& Platform() { return *platform_; }
  const TempDir& Assets() const { return assets_; }

  void Step(int frames = 1, double dt = 1.0 / 60.0) { runtime_->Step(frames, dt); }
  // Builds a scene at once from file text; fails the test on load errors when `strict`.
  void LoadScene(std::string_view text, std::string_view name = "TestScene");
  // Puts an event into the platform queue; it is taken at the next frame.
  void Push(const Engine::PlatformEvent& e) { runtime_->PushEvent(e); }
  void InjectApplicationPause(bool paused) { Push(Engine::PlatformEvent::ApplicationPause(paused)); }
  Engine::GameObject* Find(std::string_view path);

 private:
  TempDir assets_;
  Engine::MemoryStore store_;  // the persistent store, unless a test sets its own
  Engine::NullPlatform* platform_ = nullptr;
  std::unique_ptr<Engine::Runtime> runtime_;
};

}  // namespace Support
