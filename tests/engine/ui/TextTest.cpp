// Labels: widths from the font's own metrics, pixels drawn where the layout puts them, rich
// text, wrapping, alignment and best fit.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "UiFixture.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "sdl2/SdlRenderDevice.h"
#include "support/Harness.h"

using Engine::UI::Text;
using Engine::UI::TextSpan;
using Engine::Vector2;

namespace {

int TtfWidth(const char* file, int size, const char* text) {
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* f = TTF_OpenFont(file, size);
  // The width comes from SDL_ttf alone, to hold the engine's own figures against. EXPECT is used
  // because ASSERT needs a function returning void; if the font does not open, the failure is
  // reported and the width stays 0.
  EXPECT_NE(f, nullptr);
  int w = 0, h = 0;
  if (f) {
    TTF_SizeUTF8(f, text, &w, &h);
    TTF_CloseFont(f);
  }
  return w;
}

// The blank columns before the first glyph's ink and after the last glyph's ink.
std::pair<int, int> Bearings(const char* file, int size, char first, char last) {
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* f = TTF_OpenFont(file, size);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics(f, static_cast<Uint16>(first), &minx, &maxx, &miny, &maxy, &advance);
  // The second call writes to the same variables, so the first glyph's minx is saved before it.
  // For the last glyph the blank part is the advance minus the end of its ink: an advance of 18
  // with maxx 16 would leave 2.
  int left = minx;
  TTF_GlyphMetrics(f, static_cast<Uint16>(last), &minx, &maxx, &miny, &maxy, &advance);
  TTF_CloseFont(f);
  return {left, advance - maxx};
}

Text* Label(Engine::GameObject* canvas, const std::string& s, Vector2 pos, Vector2 size, int fontSize) {
  auto* rt = UiTest::Box("Label", canvas, pos, size);
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = s;
  t->fontSize = fontSize;
  return t;
}

// Columns and rows of the frame whose pixels are mostly red (the label's colour).
struct Ink {
  // The bounds start inverted: min and max replace them at the first red pixel, and a frame
  // without one leaves right at −1.
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
Ink FindInk(const Engine::Image& frame) {
  Ink ink;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* p = &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
      // Pixels at a glyph's edge may be too faint to pass 128 and are then skipped, so the checks
      // on left and right ink allow a pixel either way.
      if (p[0] > 128 && p[1] < 100 && p[2] < 100) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  }
  return ink;
}

TEST(TextLabel, WidthMatchesTheFontMetricsAndItsPixelsAreDrawnThere) {
  Support::Harness h;
  Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(540, 960));
  ASSERT_NE(Engine::Graphics::Device(), nullptr);
  auto* canvas = UiTest::MakeCanvas();
  const char* s = "Hello, World 40/162";
  Text* label = Label(canvas, s, {100, 400}, {400, 100}, 32);
  label->color = {1, 0, 0, 1};
  label->alignment = Engine::UI::TextAnchor::MiddleLeft;
  label->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;

  int expected = TtfWidth(Engine::Font::DEFAULT_REGULAR_FILE, 32, s);
  // This rules out the width of 0 from a font that did not open, with which the comparisons below
  // would say nothing.
  ASSERT_GT(expected, 100);
  EXPECT_FLOAT_EQ(label->PreferredWidth(), static_cast<float>(expected));
  const auto& lines = label->Lines();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].runs.size(), 1u);
  EXPECT_EQ(lines[0].runs[0].widthPixels, expected);
  ASSERT_TRUE(lines[0].runs[0].texture);
  EXPECT_EQ(lines[0].runs[0].texture->width(), expected);

  h.Step();
  auto frame = Engine::Graphics::Device()->ReadPixels();
  ASSERT_TRUE(frame);
  Ink ink = FindInk(*frame);
  // The ink starts at the rectangle's left edge plus the first glyph's bearing and ends at
  // left + the measured width minus the last glyph's bearing; it is centred around y = 450.
  auto [leftBearing, rightBearing] = Bearings(Engine::Font::DEFAULT_REGULAR_FILE, 32, 'H', '2');
  EXPECT_NEAR(ink.left, 100 + leftBearing, 1);
  // ink.right is the last inked column itself, so + 1 gives the edge after it, the same kind of
  // value as a width counted from 100.
  EXPECT_NEAR(ink.right + 1, 100 + expected - rightBearing, 1);
  int centreDown = (ink.top + ink.bottom) / 2;
  // Frame rows count down from the top and the canvas counts up from the bottom, so the middle is
  // turned over by taking it from 960. The margin is 8 px because the ink is not spread evenly
  // about the line's middle.
  EXPECT_NEAR(960 - centreDown, 450, 8);

  // At canvas scale 2 the label is rasterised at twice the size: the same text covers twice the
  // pixels, still measured by the font.
  canvas->GetComponent<Engine::Canvas>()->scaleFactor = 2;
  // Half the size at twice the scale is again 32 px, so the width and bearings measured above
  // still hold; only the label's left edge moves, from 100 to 200 px.
  label->fontSize = 16;
  h.Step();
  frame = Engine::Graphics::Device()->ReadPixels();
  ink = FindInk(*frame);
  EXPECT_EQ(label->Lines()[0].runs[0].widthPixels, expected);
  EXPECT_NEAR(ink.left, 200 + leftBearing, 1);
  EXPECT_NEAR(ink.right + 1, 200 + expected - rightBearing, 1);
  Engine::Graphics::SetDevice(nullptr);
}

TEST(TextLabel, RichTextTagsBecomeStylesAndAnythingElseStaysLiteral) {
  struct Case {
    std::string text;
    std::vector<TextSpan> spans;
  };
  const Engine::Color red{1, 0, 0, 1};
  // A span is text, bold, colour and size; an empty colour means that no tag set one. A tag left
  // open holds to the end of the text, and 80 in hex is 128, hence 128 / 255. Unknown tags, stray
  // closing tags, bad colours and size 0 are kept as text and do not split the span.
  const Case cases[] = {
      {"40/162", {{"40/162", false, {}, 14}}},
      {"a<b>b</b>c", {{"a", false, {}, 14}, {"b", true, {}, 14}, {"c", false, {}, 14}}},
      {"<color=#FF0000>x</color>y", {{"x", false, red, 14}, {"y", false, {}, 14}}},
      {"<color=#FF000080>x", {{"x", false, Engine::Color{1, 0, 0, 128 / 255.f}, 14}}},
      {"<size=30>big</size>", {{"big", false, {}, 30}}},
      {"<b><color=#FF0000><size=20>all</size></color></b>", {{"all", true, red, 20}}},
      {"<i>x</i>", {{"<i>x</i>", false, {}, 14}}},
      {"</b>x<b", {{"</b>x<b", false, {}, 14}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", false, {}, 14}}},
      {"<size=0>x", {{"<size=0>x", false, {}, 14}}},
      {"a < b > c", {{"a < b > c", false, {}, 14}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::UI::ParseRichText(c.text, false, 14), c.spans) << c.text;
  }
}

TEST(TextLabel, RichTextRunsAreMeasuredInTheirOwnFace) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  Text* label = Label(canvas, "ab<b>cd</b>", {0, 0}, {400, 100}, 20);
  label->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;
  const auto& runs = label->Lines().at(0).runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].widthPixels, TtfWidth(Engine::Font::DEFAULT_REGULAR_FILE, 20, "ab"));
  EXPECT_EQ(runs[1].widthPixels, TtfWidth(Engine::Font::DEFAULT_BOLD_FILE, 20, "cd"));
  EXPECT_FLOAT_EQ(runs[1].rect.x, runs[0].rect.x + runs[0].rect.width);
  label->supportRichText = false;
  // Lines() is asked again after the switch, and the tags now come back as plain characters in one
  // run.
  EXPECT_EQ(label->Lines().at(0).runs.at(0).text, "ab<b>cd</b>");
}

TEST(TextLabel, WrappingKeepsEveryLineInsideTheRectangle) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  const std::string words = "the quick brown fox jumps over the lazy dog again and again";
  Text* label = Label(canvas, words, {0, 0}, {150, 400}, 20);
  const auto& lines = label->Lines();
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_LE(line.width, 150.f);
    // The space at a break belongs to neither line, so it is put back between the pieces. The
    // result equals the input only if no word is lost, repeated or moved.
    for (const auto& run : line.runs) joined += (joined.empty() ? "" : " ") + run.text;
  }
  EXPECT_EQ(joined, words);
  // Lines go down by the font's line skip.
  EXPECT_LT(lines[1].runs[0].rect.y, lines[0].runs[0].rect.y);
  // Explicit line breaks start new lines without wrapping.
  label->text = "one\ntwo";
  // With Overflow nothing wraps at the width, so the two lines come from the line break alone.
  label->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;
  EXPECT_EQ(label->Lines().size(), 2u);
}

TEST(TextLabel, AlignmentPlacesTheTextInNinePositions) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  Text* label = Label(canvas, "Mid", {0, 0}, {300, 200}, 20);
  auto rect = label->Rect()->GetRect();
  for (int a = 0; a < 9; ++a) {
    label->alignment = static_cast<Engine::UI::TextAnchor>(a);
    const auto& line = label->Lines().at(0);
    const auto& r = line.runs.at(0).rect;
    float left = r.x, right = r.x + line.width;
    // The enum runs row by row from the upper left: 5 gives column 2 and row 1, the middle right.
    int column = a % 3, row = a / 3;
    // Both expectedX and placed hold the distance from the wanted place, not a position, so a
    // correct alignment brings them near 0 in whichever column and row is tested.
    float expectedX = column == 0 ? left - rect.xMin() : column == 1 ? (left + right) / 2 - rect.center().x
                                                                     : right - rect.xMax();
    EXPECT_NEAR(expectedX, 0, 1) << a;
    // The line's top is at the top, its middle at the middle, its bottom at the bottom.
    float lineTop = r.yMax();
    float placed = row == 0 ? lineTop - rect.yMax()
                 : row == 1 ? lineTop - line.height / 2 - rect.center().y
                            : lineTop - line.height - rect.yMin();
    EXPECT_NEAR(placed, 0, 1.5f) << a;
  }
}

TEST(TextLabel, BestFitShrinksTheTextUntilItFits) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  Text* label = Label(canvas, "a rather long title for a small box", {0, 0}, {120, 60}, 40);
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 6;
  label->resizeTextMaxSize = 40;
  int used = label->UsedFontSize();
  EXPECT_LT(used, 40);
  EXPECT_GE(used, 6);
  float height = 0;
  for (const auto& line : label->Lines()) height += line.height;
  EXPECT_LE(height, 60.f);
  // One size larger would not fit.
  label->resizeTextMinSize = label->resizeTextMaxSize = used + 1;
  float larger = 0;
  for (const auto& line : label->Lines()) larger += line.height;
  // Lines below the box must count too, or the sum could stay within 60 although the text does not
  // fit. With both limits equal, the fit has only the size used + 1 to choose.
  label->verticalOverflow = Engine::UI::VerticalWrapMode::Overflow;
  larger = 0;
  for (const auto& line : label->Lines()) larger += line.height;
  EXPECT_GT(larger, 60.f);
}

}  // namespace

namespace {

TEST(TextLabel, FontsLoadByResourcePathWithTheirBoldSibling) {
  Support::Harness h;
  auto copy = [&](const char* from, const char* to) {
    std::ifstream in(from, std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being read as a function
    // declaration. The file is opened as binary so that the font's bytes arrive unchanged.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    h.Assets().Write(to, bytes);
  };
  copy(Engine::Font::DEFAULT_REGULAR_FILE, "Fonts/Label.ttf");
  copy(Engine::Font::DEFAULT_BOLD_FILE, "Fonts/Label-Bold.ttf");
  // Plain is given no Plain-Bold file, so it covers the fallback, while Label has its bold sibling
  // beside it.
  copy(Engine::Font::DEFAULT_REGULAR_FILE, "Fonts/Plain.ttf");
  h.LoadScene(R"(<scene><object name="Canvas"><component type="RectTransform"/><component type="Canvas"/>
    <object name="A"><component type="RectTransform"/><component type="Text"><font res="Fonts/Label"/></component></object>
    <object name="B"><component type="RectTransform"/><component type="Text"><font res="Fonts/Plain"/></component></object>
  </object></scene>)");
  auto* a = h.Find("Canvas/A")->GetComponent<Text>();
  auto* b = h.Find("Canvas/B")->GetComponent<Text>();
  ASSERT_TRUE(a->font && b->font);
  EXPECT_EQ(a->font->name(), "Label");
  EXPECT_NE(a->font->BoldFile().find("Label-Bold.ttf"), std::string::npos);
  EXPECT_EQ(b->font->BoldFile(), b->font->RegularFile());  // no bold sibling: the regular face
  EXPECT_NE(a->font->Face(20, true), 0u);

  // The capture has to exist before the load, or the error would already have gone by.
  Engine::LogCapture log;
  EXPECT_EQ(Engine::ResourceTraits<Engine::Font>::Load("Fonts/Missing"), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Font not found: Fonts/Missing"));
}

}  // namespace
