// Fuzzes the scene and template reader: a scene text and up to three templates beside it
// either build a bounded object tree or are refused with a logged error, and copies of what
// is built have the same shape.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../engine/src/scene/SceneBuilder.h"
#include "engine/FieldNode.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "null/NullPlatform.h"

namespace {

// One file builds at most this many objects, template copies included.
constexpr std::size_t MAX_OBJECTS = std::size_t{1} << 16;
constexpr int TEMPLATES = 3;
// Parts of an input: the scene, then the templates "Fuzz/T0" ... "Fuzz/T2".
constexpr std::string_view SEPARATOR = "\n#\n";

void Require(bool condition) {
  if (!condition) std::abort();
}

std::size_t ObjectsIn(const Engine::GameObject& root) {
  std::size_t count = 1;
  for (const auto& child : root.Children()) count += ObjectsIn(*child);
  return count;
}

// A headless runtime whose assets folder holds the input's templates.
struct Setup {
  std::filesystem::path assets;
  std::unique_ptr<Engine::Runtime> runtime;
  Setup() {
    Engine::Log::SetEcho(false);
    assets = std::filesystem::temp_directory_path() / ("fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "Fuzz");
    Engine::EngineConfig config;
    config.assetsDir = assets.string();
    config.dataDir = (assets / "data").string();
    runtime = std::make_unique<Engine::Runtime>(
        config, std::make_unique<Engine::NullPlatform>(config.dataDir));
  }
};

void CheckCopies(const Engine::GameObject& original) {
  const std::size_t objects = ObjectsIn(original);
  Require(objects <= MAX_OBJECTS);
  std::unique_ptr<Engine::GameObject> copy = Engine::detail::CloneDetached(original);
  Require(copy && ObjectsIn(*copy) == objects);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() < TEMPLATES) {
    const std::size_t cut = input.find(SEPARATOR);
    if (cut == std::string_view::npos) break;
    parts.push_back(input.substr(0, cut));
    input.remove_prefix(cut + SEPARATOR.size());
  }
  parts.push_back(input);

  Engine::UnloadTemplates();
  for (int i = 0; i < TEMPLATES; ++i) {
    const auto file = setup.assets / "Fuzz" / ("T" + std::to_string(i) + ".template.xml");
    if (static_cast<std::size_t>(i) + 1 < parts.size()) {
      std::ofstream(file, std::ios::binary | std::ios::trunc)
          .write(parts[i + 1].data(), static_cast<std::streamsize>(parts[i + 1].size()));
    } else {
      std::filesystem::remove(file);
    }
  }

  Engine::FieldNode document;
  std::string error;
  if (Engine::ParseFieldNodes(parts[0], document, error)) {
    Engine::detail::BuildResult built =
        Engine::detail::BuildFromNodes(document, "Fuzz.scene.xml", /*isTemplate=*/false);
    std::size_t objects = 0;
    for (const auto& root : built.roots) {
      objects += ObjectsIn(*root);
      CheckCopies(*root);
    }
    Require(objects <= MAX_OBJECTS);
  } else {
    Require(!error.empty());  // a refusal always says why
  }
  for (int i = 0; i < TEMPLATES; ++i) {
    if (const Engine::GameObject* prototype = Engine::LoadTemplate("Fuzz/T" + std::to_string(i))) {
      Require(!prototype->ActiveInHierarchy());
      CheckCopies(*prototype);
    }
  }
  return 0;
}
