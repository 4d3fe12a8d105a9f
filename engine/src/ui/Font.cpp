// Fonts: face caching per pixel size and style, and loading by resource path.
#include "engine/Font.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {
namespace {
TextRasterizer::Factory factory = nullptr;
// Never destroyed: fonts held in static storage close their faces on it at exit.
TextRasterizer* instance = nullptr;
}  // namespace

TextRasterizer* TextRasterizer::Current() {
  if (!instance && factory) instance = factory().release();
  return instance;
}

void TextRasterizer::SetFactory(Factory f) { factory = f; }

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = FromFiles(DEFAULT_REGULAR_FILE, DEFAULT_BOLD_FILE, "DejaVuSans");
  return font;
}

std::shared_ptr<Font> Font::FromFiles(std::string regularFile, std::string boldFile, std::string name) {
  std::shared_ptr<Font> f(new Font());
  f->regular_ = std::move(regularFile);
  f->bold_ = std::move(boldFile);
  f->name_ = name.empty() ? std::filesystem::path(f->regular_).stem().string() : std::move(name);
  return f;
}

Font::~Font() {
  // Faces belong to the rasteriser that opened them; it outlives every font it serves.
  if (rasterizer_) {
    for (auto& [key, face] : faces_) {
      if (face) rasterizer_->Close(face);
    }
  }
}

TextRasterizer::FaceId Font::Face(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  TextRasterizer* r = TextRasterizer::Current();
  if (!r || pixelSize <= 0) return 0;
  rasterizer_ = r;
  TextRasterizer::FaceId face = r->Open(bold ? BoldFile() : RegularFile(), pixelSize);
  if (!face) Log::Error("Font cannot be opened: " + (bold ? BoldFile() : RegularFile()));
  faces_[key] = face;
  return face;
}

std::shared_ptr<Font> ResourceTraits<Font>::Load(std::string_view path) {
  std::string file = Resources::FindFile(path, ResourceKind::Font);
  if (file.empty()) {
    Log::Error("Font not found: " + std::string(path));
    return nullptr;
  }
  std::string bold = Resources::FindFile(std::string(path) + "-Bold", ResourceKind::Font);
  return Font::FromFiles(file, bold, std::filesystem::path(file).stem().string());
}

}  // namespace Engine
