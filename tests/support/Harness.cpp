// Headless engine for tests.
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <unistd.h>

#include "engine/AudioOutput.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "null/NullAudioDevice.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The process id keeps parallel test processes apart, the counter keeps folders within one
  // process apart, and the random number makes a clash with a leftover folder unlikely when an id
  // is reused.
  path_ = std::filesystem::temp_directory_path() /
          ("gg-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal through ec, where the plain one would throw
  // out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(std::string_view relative, std::string_view content) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

Harness::Harness(Engine::EngineConfig config) {
  config.headless = true;
  config.assetsDir = assets_.Path().string();
  // A caller's own data folder is kept; the default lies below the assets folder and is removed
  // with it.
  if (config.dataDir.empty()) config.dataDir = assets_.File("data");
  auto platform = std::make_unique<Engine::NullPlatform>(config.dataDir);
  // Taken before the move below empties the unique_ptr; from then on this pointer does not own the
  // platform.
  platform_ = platform.get();
  runtime_ = std::make_unique<Engine::Runtime>(config, std::move(platform));
  if (!Engine::Prefs::Store()) Engine::Prefs::SetStore(&store_);
  // Headless audio: the null device mixes what the simulated clock makes due at each frame.
  Engine::AudioOutput::Of(*runtime_).Start(*runtime_, std::make_unique<Engine::NullAudioDevice>());
}

Harness::~Harness() {
  // The runtime goes first, while the store and the assets folder still exist. The global store
  // pointer is then cleared only if it is this harness's, since store_ is about to die.
  runtime_.reset();
  if (Engine::Prefs::Store() == &store_) Engine::Prefs::SetStore(nullptr);
}

void Harness::LoadScene(std::string_view text, std::string_view name) {
  EXPECT_TRUE(Engine::SceneManager::LoadSceneFromText(text, name, std::string(name) + ".scene.xml"));
}

Engine::GameObject* Harness::Find(std::string_view path) {
  return Engine::SceneManager::ActiveScene().Find(path);
}

}  // namespace Support
