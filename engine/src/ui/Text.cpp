// Labels: rich-text parsing, word wrapping on measured runs, alignment in the rectangle, best
// fit, and glyph-run textures cached until the text or its style changes.
#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/TypeRegistry.h"
#include "engine/UiDrawList.h"

namespace Engine::UI {

// Lays out a label and turns it into textured quads. Populate calls Relayout, which does nothing
// while the key and the text are unchanged; otherwise it picks a font size, has LayoutAt split the
// text into lines of equally styled runs, places them in the rectangle and fetches one texture for
// each run that can be drawn. Layout works in local units while fonts are measured in pixels, and
// the scale converts between them. Colour stays out of the cached layout and is applied when the
// quads are added.
ENGINE_REGISTER_COMPONENT(Text);

namespace {

// Takes one of the listed names or '#' with six or eight hex digits, optionally in matching
// quotes. Names are compared exactly, so "Red" is refused. An empty result makes the caller leave
// the tag in the text.
std::optional<Color> ParseColorValue(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named NAMES[] = {
      {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},         {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"lime", {0, 1, 0, 1}}};
  for (const auto& n : NAMES) {
    if (n.name == v) return n.color;
  }
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  // Alpha starts at 255, so "#ff8000" gives 255, 128, 0 and full opacity; with nine characters the
  // fourth pair replaces it.
  unsigned channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
    unsigned value = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = v[1 + i * 2 + k];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(d);
    }
    channels[i] = value;
  }
  return Color{channels[0] / 255.f, channels[1] / 255.f, channels[2] / 255.f, channels[3] / 255.f};
}

// Digits only, at most four of them, so the sum stays at or below 9999 and cannot overflow. Zero
// is refused, as are signs and relative sizes such as "+2".
std::optional<int> ParseSize(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (v.empty() || v.size() > 4) return std::nullopt;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// Font size in whole pixels: 14 at scale 1.5 gives 21. The floor of 1 keeps a tiny scale from
// asking for a face of size 0.
int PixelSize(int size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

}  // namespace

// Scans once, collecting characters in `pending` and cutting a span at each tag that takes effect.
// Colours and sizes are stacks, so a closing tag brings back the enclosing value, while bold is a
// depth count on top of the base style. A size tag is absolute and replaces `size`. Tags left open
// last to the end of the text.
std::vector<TextSpan> ParseRichText(const std::string& text, bool bold, int size) {
  std::vector<TextSpan> spans;
  int boldDepth = 0;
  std::vector<Color> colors;
  std::vector<int> sizes;
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    TextSpan s{pending, bold || boldDepth > 0,
               colors.empty() ? std::nullopt : std::optional<Color>(colors.back()),
               sizes.empty() ? size : sizes.back()};
    // Joins neighbours of equal style: "a<b></b>b" gives the single span "ab", not two.
    if (!spans.empty() && spans.back().bold == s.bold && spans.back().color == s.color &&
        spans.back().size == s.size) {
      spans.back().text += s.text;
    } else {
      spans.push_back(std::move(s));
    }
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string::npos) {
        std::string_view tag(text.data() + i + 1, close - i - 1);
        bool handled = true;
        if (tag == "b") {
          // Here and in the branches below, flush comes before the style change, because the text
          // collected so far still belongs to the old style.
          flush();
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
          flush();
          --boldDepth;
        } else if (tag.rfind("color=", 0) == 0 && ParseColorValue(tag.substr(6))) {
          flush();
          colors.push_back(*ParseColorValue(tag.substr(6)));
        } else if (tag == "/color" && !colors.empty()) {
          flush();
          colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0 && ParseSize(tag.substr(5))) {
          flush();
          sizes.push_back(*ParseSize(tag.substr(5)));
        } else if (tag == "/size" && !sizes.empty()) {
          flush();
          sizes.pop_back();
        } else {
          // An unknown tag, a bad value or a closing tag with nothing open is kept as plain text.
          // Only its '<' is consumed below, so a real tag further on is still found, as in "1 < 2
          // <b>x</b>".
          handled = false;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    pending += text[i++];
  }
  flush();
  return spans;
}

Font& Text::GetFont() const { return font ? *font : *Font::Default(); }

// Gathers the settings that decide the layout, for comparison with those of the last one. A
// setting that newly affects layout has to be added here, or Relayout will keep showing the old
// lines. The text is compared separately through keyText_.
Text::Key Text::CurrentKey(float scale) const {
  Key k;
  k.font = &GetFont();
  k.fontSize = fontSize;
  k.style = fontStyle;
  k.lineSpacing = lineSpacing;
  k.scale = scale;
  if (RectTransform* rt = Rect()) {
    Engine::Rect r = rt->GetRect();
    k.width = r.width;
    k.height = r.height;
  }
  k.rich = supportRichText;
  k.bestFit = resizeTextForBestFit;
  k.minSize = resizeTextMinSize;
  k.maxSize = resizeTextMaxSize;
  k.alignment = alignment;
  k.hWrap = horizontalOverflow;
  k.vWrap = verticalOverflow;
  return k;
}

// Breaks the text into lines at the given size and returns the block's size through `height` and
// `width`, in local units. Positions are left to Relayout. A wrapWidth of 0 or less turns wrapping
// off, so that only '\n' starts a line. It stores nothing in the label, which lets the best-fit
// search and the preferred sizes call it freely.
std::vector<Text::Line> Text::LayoutAt(int size, float scale, float wrapWidth, float& height, float& width) {
  std::vector<Line> lines(1);
  TextRasterizer* raster = TextRasterizer::Current();
  Font& f = GetFont();
  bool baseBold = fontStyle == FontStyle::Bold;
  std::vector<TextSpan> spans =
      supportRichText ? ParseRichText(text, baseBold, size)
                      : std::vector<TextSpan>{TextSpan{text, baseBold, std::nullopt, size}};
  auto measure = [&](int px, bool bold, std::string_view s) {
    int w = 0, h = 0;
    if (raster && !s.empty()) {
      if (auto face = f.Face(px, bold)) raster->Measure(face, s, w, h);
    }
    return w;
  };
  // Words (with their trailing spaces) are placed one by one; a word that does not fit starts
  // a new line unless it is the first of its line.
  struct Piece {
    std::string text;
    int px;
    bool bold;
    std::optional<Color> color;
  };
  std::vector<std::vector<Piece>> pieceLines(1);
  float lineWidth = 0;
  for (const TextSpan& span : spans) {
    int px = PixelSize(span.size, scale);
    size_t i = 0;
    while (i < span.text.size()) {
      if (span.text[i] == '\n') {
        pieceLines.emplace_back();
        lineWidth = 0;
        ++i;
        continue;
      }
      size_t end = i;
      while (end < span.text.size() && span.text[end] != ' ' && span.text[end] != '\n') ++end;
      size_t wordEnd = end;
      while (end < span.text.size() && span.text[end] == ' ') ++end;
      std::string word = span.text.substr(i, end - i);
      // The fit test uses the word without its trailing spaces, while the line advances by the
      // full width. At a wrap width of 100 with 70 used, a word of 30 plus a space of 5 still
      // fits; the line then stands at 105 and the next visible word wraps.
      float wordWidth = measure(px, span.bold, std::string_view(span.text).substr(i, wordEnd - i)) / scale;
      float fullWidth = measure(px, span.bold, word) / scale;
      if (wrapWidth > 0 && !pieceLines.back().empty() && lineWidth + wordWidth > wrapWidth + 0.01f) {
        pieceLines.emplace_back();
        lineWidth = 0;
      }
      pieceLines.back().push_back({word, px, span.bold, span.color});
      lineWidth += fullWidth;
      i = end;
    }
  }
  lines.clear();
  height = 0;
  width = 0;
  int basePx = PixelSize(size, scale);
  for (auto& pieces : pieceLines) {
    Line line;
    for (Piece& p : pieces) {
      // Joins words of one style back into a single run, so that each run needs only one
      // measurement and one texture.
      if (!line.runs.empty() && line.runs.back().pixelSize == p.px && line.runs.back().bold == p.bold &&
          line.runs.back().color == p.color) {
        line.runs.back().text += p.text;
      } else {
        Run r;
        r.text = std::move(p.text);
        r.pixelSize = p.px;
        r.bold = p.bold;
        r.color = p.color;
        line.runs.push_back(std::move(r));
      }
    }
    // Trailing spaces of a wrapped line take no room.
    if (wrapWidth > 0 && !line.runs.empty()) {
      std::string& t = line.runs.back().text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
    }
    float ascent = 0, skip = 0;
    for (Run& r : line.runs) {
      // Measured again as a whole, since the words were joined and trailing spaces may have been
      // removed.
      r.widthPixels = measure(r.pixelSize, r.bold, r.text);
      TextRasterizer::Metrics m;
      if (raster) {
        if (auto face = f.Face(r.pixelSize, r.bold)) m = raster->FaceMetrics(face);
      }
      r.heightPixels = m.ascent - m.descent;
      r.rect.width = r.widthPixels / scale;
      r.rect.height = r.heightPixels / scale;
      r.ascent = m.ascent / scale;
      line.width += r.rect.width;
      ascent = std::max(ascent, m.ascent / scale);
      skip = std::max(skip, m.lineSkip / scale);
    }
    // A blank line has no run to take its height from, so the base face supplies it; otherwise
    // "a\n\nb" would lose its gap.
    if (line.runs.empty() && raster) {
      if (auto face = f.Face(basePx, baseBold)) skip = raster->FaceMetrics(face).lineSkip / scale;
    }
    // The tallest run sets the line's height: a skip of 40 pixels at scale 2 is 20 units, and a
    // lineSpacing of 1.5 makes it 30.
    line.height = skip * lineSpacing;
    line.ascent = ascent;
    height += line.height;
    width = std::max(width, line.width);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Rebuilds lines, positions and textures when the scale, a keyed setting or the text has changed.
// The key is stored before the work starts, so a layout that gave no textures is not tried again
// until something changes.
void Text::Relayout(float scale) {
  Key k = CurrentKey(scale);
  if (key_ && *key_ == k && keyText_ == text) return;
  key_ = k;
  keyText_ = text;
  scale_ = scale;
  float wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? k.width : 0;
  // LayoutAt reads 0 as "do not wrap", so an empty rectangle passes a tiny width instead and puts
  // each word on its own line.
  if (horizontalOverflow == HorizontalWrapMode::Wrap && wrapWidth <= 0) wrapWidth = 0.001f;
  float height = 0, width = 0;
  int size = fontSize;
  if (resizeTextForBestFit) {
    // The largest size whose block fits the rectangle.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    // Binary search that assumes a smaller size fits whenever a larger one does. From 10 to 40 it
    // tries 25; if that fits it goes on with 26 to 40, otherwise with 10 to 24. If nothing fits,
    // the minimum stays.
    size = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      LayoutAt(mid, scale, wrapWidth, height, width);
      // Under wrapping only the height is tested, so a single word wider than the rectangle does
      // not shrink the text.
      bool fits = height <= k.height + 0.01f &&
                  (horizontalOverflow == HorizontalWrapMode::Wrap || width <= k.width + 0.01f);
      if (fits) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  usedSize_ = size;
  // Laid out again because the last size tried by the search need not be the one chosen.
  lines_ = LayoutAt(size, scale, wrapWidth, height, width);
  if (verticalOverflow == VerticalWrapMode::Truncate && height > k.height) {
    // Lines that do not fit are dropped; the first always shows.
    float used = 0;
    size_t keep = 0;
    for (; keep < lines_.size(); ++keep) {
      // In a height of 50 with lines of 20, the third would reach 60, so two are kept and the
      // block is aligned with a height of 40.
      if (keep > 0 && used + lines_[keep].height > k.height + 0.01f) break;
      used += lines_[keep].height;
    }
    lines_.resize(keep);
    height = used;
  }

  Engine::Rect r = Rect() ? Rect()->GetRect() : Engine::Rect{};
  // The alignment value counts row by row, three columns to a row: 5 gives column 2 (right) and
  // row 1 (middle). Reordering the enum would break this.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + height / 2 : r.yMin() + height;
  for (Line& line : lines_) {
    float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - line.width / 2 : r.xMax() - line.width;
    // Runs of different sizes on one line share this baseline. Y grows upwards, so `top` falls by
    // a line height after each line.
    float baseline = top - line.ascent;
    // Snap to whole pixels so glyphs map one to one onto the screen.
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };
    for (Run& run : line.runs) {
      run.rect.x = snap(x);
      // The top edge is snapped and the height then subtracted, because rect.y is the lower edge.
      // At scale 2, 10.3 becomes 21 pixels, or 10.5 units.
      run.rect.y = snap(baseline + run.ascent) - run.rect.height;
      // Advances by the unrounded width, so snapping errors do not add up along the line.
      x += run.rect.width;
    }
    top -= line.height;
  }

  // Rasterise the runs, reusing textures of unchanged runs.
  std::map<std::pair<TextRasterizer::FaceId, std::string>, std::shared_ptr<Texture>> used;
  for (Line& line : lines_) {
    for (Run& run : line.runs) {
      run.texture = RunTexture(run);
      if (run.texture) used[{GetFont().Face(run.pixelSize, run.bold), run.text}] = run.texture;
    }
  }
  // Must follow the loop, since RunTexture searches the previous layout's textures_. The swap then
  // lets go of the entries that no run uses any more.
  textures_.swap(used);
}

// Returns the texture cached for the same face and text, or renders a new one. Colour is not part
// of the key, so recolouring a run costs no rendering. Null means there is nothing to draw, and
// Populate skips the run.
std::shared_ptr<Texture> Text::RunTexture(const Run& run) {
  if (run.text.empty()) return nullptr;
  TextRasterizer* raster = TextRasterizer::Current();
  if (!raster) return nullptr;
  auto face = GetFont().Face(run.pixelSize, run.bold);
  if (!face) return nullptr;
  auto keyName = std::make_pair(face, run.text);
  if (auto it = textures_.find(keyName); it != textures_.end()) return it->second;
  GlyphBitmap bitmap;
  if (!raster->Render(face, run.text, bitmap) || bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
  return Texture::Create(bitmap.width, bitmap.height, std::move(bitmap.rgba), "Text");
}

namespace {
// Pixels per local unit for layouts asked for outside drawing. A scale close to zero falls back to
// 1, because LayoutAt divides by it.
float LabelScale(const Text& label) {
  Canvas* c = label.GetCanvas();
  if (c && c->IsScreenSpace()) {
    float s = std::fabs(label.transform()->LossyScale().x);
    return s > 1e-4f ? s : 1.f;
  }
  return c && c->scaleFactor > 0 ? c->scaleFactor : 1.f;
}
}  // namespace

const std::vector<Text::Line>& Text::Lines() {
  // Keeps the scale of the last layout, so that a query between two draws does not force a rebuild
  // at a slightly different one.
  Relayout(key_ ? scale_ : LabelScale(*this));
  return lines_;
}

int Text::UsedFontSize() {
  // Brings the layout up to date first, since usedSize_ is set only by Relayout.
  Lines();
  return usedSize_;
}

// The widest line with wrapping off, at fontSize even when best fit is on. The cached lines are
// not touched.
float Text::PreferredWidth() {
  float height = 0, width = 0;
  LayoutAt(fontSize, LabelScale(*this), 0, height, width);
  return width;
}

float Text::PreferredHeight() {
  float height = 0, width = 0;
  LayoutAt(fontSize, LabelScale(*this), 0, height, width);
  return height;
}

void Text::Populate(UiDrawList& out) {
  Relayout(out.pixelsPerUnit > 0 ? out.pixelsPerUnit : 1.f);
  Color base = DrawColor();
  for (const Line& line : lines_) {
    for (const Run& run : line.runs) {
      if (!run.texture) continue;
      Color c = base;
      // A colour from a tag replaces the label's own, but is still multiplied by the tint so that
      // state changes show. Alpha follows the label: 0.5 in the tag and 0.5 on the label give
      // 0.25.
      if (run.color) c = Color{run.color->r * tint.r, run.color->g * tint.g, run.color->b * tint.b, run.color->a * base.a};
      // The list is given a plain pointer; the run keeps the texture alive.
      out.AddQuad(run.texture.get(), {run.rect.xMin(), run.rect.yMin()}, {run.rect.xMax(), run.rect.yMax()},
                  {0, 0}, {1, 1}, c);
    }
  }
}

void Text::Reflect(Reflector& r) {
  Graphic::Reflect(r);
  r.Field("text", text);
  r.Field("font", font);
  r.Field("fontSize", fontSize);
  r.Field("fontStyle", fontStyle);
  r.Field("lineSpacing", lineSpacing);
  r.Field("supportRichText", supportRichText);
  r.Field("alignment", alignment);
  r.Field("horizontalOverflow", horizontalOverflow);
  r.Field("verticalOverflow", verticalOverflow);
  r.Field("resizeTextForBestFit", resizeTextForBestFit);
  r.Field("resizeTextMinSize", resizeTextMinSize);
  r.Field("resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace Engine::UI
