// An interface label: UTF-8 text in a TTF font with size, colour, one of nine alignments,
// wrapping, optional best fit and the rich-text tags <b>, <color=#RRGGBB[AA]> and <size=N>.
// Runs of glyphs are rasterised once into textures and redrawn until the text changes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Graphic.h"
#include "engine/Texture.h"

namespace Engine::UI {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// One styled piece of parsed rich text.
struct TextSpan {
  std::string text;
  bool bold = false;
  std::optional<Color> color;
  int size = 0;  // canvas units
  bool operator==(const TextSpan&) const = default;
};

// Rich-text parsing: known, well-formed tags become styles; anything else stays literal text.
std::vector<TextSpan> ParseRichText(const std::string& text, bool bold, int size);

class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // none: the default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10, resizeTextMaxSize = 40;

  // A laid-out run of glyphs in local units, relative to the rectangle's pivot.
  struct Run {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    std::optional<Color> color;
    Engine::Rect rect;
    int widthPixels = 0, heightPixels = 0;
    float ascent = 0;  // local units above the baseline
    std::shared_ptr<Texture> texture;
  };
  struct Line {
    std::vector<Run> runs;
    float width = 0, height = 0, ascent = 0;
  };

  // The width and height of the text unwrapped, in local units.
  float PreferredWidth();
  float PreferredHeight();
  // The lines as they are drawn now (laid out again after any change).
  const std::vector<Line>& Lines();
  // The font size used after best fit.
  int UsedFontSize();
  Font& GetFont() const;

  void Populate(UiDrawList& out) override;
  void Reflect(Reflector& r) override;

 private:
  // What the layout depends on besides the text (compared without copying the text).
  struct Key {
    const Font* font = nullptr;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 0, scale = 0, width = 0, height = 0;
    bool rich = false, bestFit = false;
    int minSize = 0, maxSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode hWrap = HorizontalWrapMode::Wrap;
    VerticalWrapMode vWrap = VerticalWrapMode::Truncate;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey(float scale) const;
  void Relayout(float scale);
  // Lays out at `size`; returns the block's height and widest line (local units).
  std::vector<Line> LayoutAt(int size, float scale, float wrapWidth, float& height, float& width);
  std::shared_ptr<Texture> RunTexture(const Run& run);

  std::optional<Key> key_;
  std::string keyText_;
  std::vector<Line> lines_;
  int usedSize_ = 0;
  float scale_ = 1;
  std::map<std::pair<TextRasterizer::FaceId, std::string>, std::shared_ptr<Texture>> textures_;
};

}  // namespace Engine::UI

namespace Engine {

template <>
struct EnumNames<UI::TextAnchor> {
  static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct EnumNames<UI::FontStyle> {
  static constexpr std::string_view names[] = {"Normal", "Bold"};
};
template <>
struct EnumNames<UI::HorizontalWrapMode> {
  static constexpr std::string_view names[] = {"Wrap", "Overflow"};
};
template <>
struct EnumNames<UI::VerticalWrapMode> {
  static constexpr std::string_view names[] = {"Truncate", "Overflow"};
};

}  // namespace Engine
