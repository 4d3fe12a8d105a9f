// Fonts of interface labels: a regular and a bold face file, opened at pixel sizes through the
// platform's text rasteriser (SDL2_ttf on desktop), which the engine sees only as an interface.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"

namespace Engine {

// White text with its coverage in the alpha channel, rows from the top.
struct GlyphBitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

class TextRasterizer {
 public:
  using FaceId = std::uintptr_t;  // 0: none
  struct Metrics {
    int ascent = 0, descent = 0, lineSkip = 0;  // pixels; descent is negative
  };
  virtual ~TextRasterizer() = default;
  virtual FaceId Open(const std::string& file, int pixelSize) = 0;
  virtual void Close(FaceId face) = 0;
  virtual Metrics FaceMetrics(FaceId face) = 0;
  // The size of a run of UTF-8 text in pixels.
  virtual bool Measure(FaceId face, std::string_view utf8, int& width, int& height) = 0;
  virtual bool Render(FaceId face, std::string_view utf8, GlyphBitmap& out) = 0;

  // The rasteriser that labels use; the platform installs a factory at start-up, and the
  // rasteriser is made on first use. None when no platform provides one.
  static TextRasterizer* Current();
  using Factory = std::unique_ptr<TextRasterizer> (*)();
  static void SetFactory(Factory factory);
};

class Font {
 public:
  static constexpr const char* DEFAULT_REGULAR_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* DEFAULT_BOLD_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // The default face (DejaVu Sans), shared.
  static std::shared_ptr<Font> Default();
  // A font from files; the bold file falls back to the regular one.
  static std::shared_ptr<Font> FromFiles(std::string regularFile, std::string boldFile = {},
                                         std::string name = {});
  ~Font();

  const std::string& name() const { return name_; }
  const std::string& RegularFile() const { return regular_; }
  const std::string& BoldFile() const { return bold_.empty() ? regular_ : bold_; }
  // The face at a pixel size (cached); 0 when the file cannot be opened.
  TextRasterizer::FaceId Face(int pixelSize, bool bold);

 private:
  Font() = default;
  std::string name_, regular_, bold_;
  std::map<std::pair<int, bool>, TextRasterizer::FaceId> faces_;
  TextRasterizer* rasterizer_ = nullptr;
};

// A scene field `std::shared_ptr<Font>` loads "Fonts/Name" (a .ttf resource); a sibling
// "Fonts/Name-Bold" serves as its bold face when present.
template <>
struct ResourceTraits<Font> {
  static std::shared_ptr<Font> Load(std::string_view path);
};

}  // namespace Engine
