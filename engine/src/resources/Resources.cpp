// Extensionless lookup of packaged files under the assets folder.
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace Engine {
namespace {

// Turns a resource path without an extension into a file under one root folder and reads it whole.
// FindFile vets the path and tries the kind's extensions in turn; LoadText and LoadBytes pass its
// result to ReadFile with a size limit. The root is a single string shared by the whole program,
// "." until SetRoot is called, and it is read at each lookup, so a change affects later lookups
// only. FindFile reports a miss by an empty string and logs nothing; the loaders log it.
std::string& RootPath() {
  static std::string root = ".";
  return root;
}

// Refuses an empty path, a leading slash, a backslash anywhere and a "." or ".." part: "ui/button"
// passes, "ui/../button" stops at its second part. The caller puts the root in front, so these
// rules keep the path from climbing out by its own text.
bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
    return false;
  }
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part == ".." || part == "." || part.empty()) return false;
    // The last part is checked by now. Without this break, npos + 1 would wrap to 0, nothing would
    // be removed and the loop would not end.
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}

}  // namespace

std::optional<std::string> Resources::ReadFile(const std::string& file, std::size_t maxBytes) {
  // Opening at the end lets tellg() give the size before anything is allocated.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) {
    Log::Error("Cannot read " + file);
    return std::nullopt;
  }
  // Checked ahead of the allocation below, so an oversized file costs no memory.
  if (static_cast<std::uintmax_t>(size) > maxBytes) {
    Log::Error(file + " is too large: " + std::to_string(size) + " bytes, more than " +
               std::to_string(maxBytes));
    return std::nullopt;
  }
  std::string content(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  // A read that ends short is a failure, not a shorter result. An empty file reads zero bytes and
  // gives an empty string.
  if (!in.read(content.data(), size)) {
    Log::Error("Cannot read " + file);
    return std::nullopt;
  }
  return content;
}

void Resources::SetRoot(std::string root) { RootPath() = std::move(root); }
const std::string& Resources::Root() { return RootPath(); }

// The order is the priority: with both a .svg and a .png of one name, the .svg is found. The lists
// are static, so the returned reference stays valid.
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
    // With the error code, a file system error counts as "not this one" and the next extension is
    // tried, where the other overload would throw.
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
  return ReadFile(file, MAX_TEXT_BYTES);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  std::string file = FindFile(path, ResourceKind::Bytes);
  if (file.empty()) {
    Log::Error("Resource not found: " + std::string(path));
    return std::nullopt;
  }
  auto text = ReadFile(file, MAX_BYTES_BYTES);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace Engine
