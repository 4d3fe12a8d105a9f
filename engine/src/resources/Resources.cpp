// Extensionless lookup of packaged files under the assets folder.
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace Engine {
namespace {

std::string& RootPath() {
  static std::string root = ".";
  return root;
}

bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
    return false;
  }
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part == ".." || part == "." || part.empty()) return false;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return std::move(buffer).str();
}

}  // namespace

void Resources::SetRoot(std::string root) { RootPath() = std::move(root); }
const std::string& Resources::Root() { return RootPath(); }

const std::vector<std::string>& Resources::Extensions(ResourceKind kind) {
  static const std::vector<std::string> text{".xml", ".txt"};
  static const std::vector<std::string> bytes{".bytes", ".mid"};
  static const std::vector<std::string> clip{".ogg", ".wav", ".flac"};
  static const std::vector<std::string> picture{".svg", ".png"};
  static const std::vector<std::string> scene{".scene.xml"};
  static const std::vector<std::string> templ{".template.xml"};
  static const std::vector<std::string> anim{".clip.xml"};
  static const std::vector<std::string> states{".states.xml"};
  static const std::vector<std::string> mixer{".mixer.xml"};
  static const std::vector<std::string> font{".ttf"};
  switch (kind) {
    case ResourceKind::Text: return text;
    case ResourceKind::Bytes: return bytes;
    case ResourceKind::AudioClip: return clip;
    case ResourceKind::Picture: return picture;
    case ResourceKind::Scene: return scene;
    case ResourceKind::Template: return templ;
    case ResourceKind::AnimationClip: return anim;
    case ResourceKind::StateMachine: return states;
    case ResourceKind::Mixer: return mixer;
    case ResourceKind::Font: return font;
  }
  return text;
}

std::string Resources::FindFile(std::string_view path, ResourceKind kind) {
  if (!IsSafeResourcePath(path)) return {};
  std::error_code ec;
  for (const std::string& ext : Extensions(kind)) {
    std::string file = RootPath() + "/" + std::string(path) + ext;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string file = FindFile(path, ResourceKind::Text);
  if (file.empty()) {
    Log::Error("Resource not found: " + std::string(path));
    return std::nullopt;
  }
  return ReadWholeFile(file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  std::string file = FindFile(path, ResourceKind::Bytes);
  if (file.empty()) {
    Log::Error("Resource not found: " + std::string(path));
    return std::nullopt;
  }
  auto text = ReadWholeFile(file);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace Engine
