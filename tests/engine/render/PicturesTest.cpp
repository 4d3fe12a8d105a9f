// Pictures by resource path: PNG and SVG, sidecar sprites, half resolution, rasterising at the
// drawn size, scene fields, and the errors for missing or broken files.
#include <cmath>

#include "RenderFixture.h"
#include "engine/Atlas.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace RenderTest {
namespace {

using Engine::Atlas;
using Engine::LogLevel;

class Pictures : public RenderFixture {
 protected:
  // A PNG of w × h pixels, left half red and right half blue, written under the assets folder.
  void WritePng(const std::string& path, int w, int h) {
    Engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        Engine::Color32 c = x < w / 2 ? RED : BLUE;
        std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
    }
    harness.Assets().Write(path, "");
    ASSERT_TRUE(Engine::ImageCodec::Current()->WritePng(img, harness.Assets().File(path)));
  }
  static std::string Svg(int w, int h) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "'><rect width='" + std::to_string(w) + "' height='" + std::to_string(h) + "' fill='#00ff00'/></svg>";
  }
};

TEST_F(Pictures, WholePictureIsOneCentredSprite) {
  WritePng("Sprites/Note.png", 40, 20);
  auto sprite = Atlas::LoadSprite("Sprites/Note");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "Note");
  EXPECT_EQ(sprite->rect(), (Engine::Rect{0, 0, 40, 20}));
  EXPECT_EQ(sprite->pivot(), (Engine::Vector2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
  EXPECT_NEAR(sprite->bounds().size().x, 0.4f, 1e-6);
  EXPECT_EQ(sprite->texture()->name(), "Note");
  EXPECT_EQ(sprite->texture()->width(), 40);
  // Cached: the same object until unloaded by texture name.
  EXPECT_EQ(Atlas::LoadSprite("Sprites/Note"), sprite);
  EXPECT_TRUE(Atlas::Unload("Note"));
  EXPECT_NE(Atlas::LoadSprite("Sprites/Note"), sprite);
}

TEST_F(Pictures, SidecarNamesSpritesOfAnAtlas) {
  WritePng("Textures/Bg.png", 64, 32);
  harness.Assets().Write("Textures/Bg.sprite.xml", R"(<sprites pixelsPerUnit="32">
      <sprite name="Left" rect="0 0 32 32" pivot="0 0"/>
      <sprite name="RightTop" rect="32 0 32 16" pixelsPerUnit="16"/>
    </sprites>)");
  auto all = Atlas::LoadAll("Textures/Bg");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "Left");
  EXPECT_EQ(all[0]->pivot(), (Engine::Vector2{0, 0}));
  EXPECT_FLOAT_EQ(all[0]->pixelsPerUnit(), 32);
  // Authored from the top-left corner; the sprite counts from the bottom-left.
  EXPECT_EQ(all[1]->rect(), (Engine::Rect{32, 16, 32, 16}));
  EXPECT_FLOAT_EQ(all[1]->pixelsPerUnit(), 16);
  EXPECT_EQ(Atlas::LoadSprite("Textures/Bg#RightTop"), all[1]);
  // The right half of the picture is blue: the sprite draws blue only.
  OrthoCamera(5);
  AddSprite("S", all[1], {0, 0, 0});
  PixelBox box = BoxOf(Frame(), BLUE);
  ExpectBox(box, 100 - 40, 200 - 20, 100 + 40, 200 + 20);  // 2 × 1 units at 40 px a unit
}

TEST_F(Pictures, MissingOrBrokenPicturesAreLoggedAndGiveNone) {
  Engine::LogCapture log;
  EXPECT_FALSE(Atlas::LoadSprite("Sprites/Nothing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture not found: Sprites/Nothing"));
  harness.Assets().Write("Sprites/Broken.png", "not a png at all");
  EXPECT_FALSE(Atlas::LoadSprite("Sprites/Broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture could not be decoded: Sprites/Broken"));
  WritePng("Sprites/Fine.png", 8, 8);
  harness.Assets().Write("Sprites/Fine.sprite.xml", "<sprites><sprite name='A' rect='0 0 99 99'/></sprites>");
  auto s = Atlas::LoadSprite("Sprites/Fine");
  ASSERT_TRUE(s);  // a broken sidecar falls back to the whole picture
  EXPECT_EQ(s->name(), "Fine");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprites/Fine.sprite.xml"));
  EXPECT_FALSE(Atlas::LoadSprite("Sprites/Fine#Other"));
  // Sizes are checked before decoding: a file cannot ask for gigabytes.
  harness.Assets().Write("Sprites/Huge.svg", Svg(100000, 10));
  EXPECT_FALSE(Atlas::LoadSprite("Sprites/Huge"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture is too large: Sprites/Huge"));
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x00\x01\x00\x00\x00\x01\x00\x00", 24);
  harness.Assets().Write("Sprites/HugePng.png", png);
  EXPECT_FALSE(Atlas::LoadSprite("Sprites/HugePng"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture is too large: Sprites/HugePng"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite not found in picture: Sprites/Fine#Other"));
}

TEST_F(Pictures, SvgWithoutAPositiveSizeIsRefusedBeforeTheRasteriser) {
  // The rasteriser leaks what it parsed when the size comes out as zero (the leak checker of the
  // sanitizer build sees it); such files never reach it.
  const char* cases[] = {
      "\x13\x9b random bytes \xff\x01",
      "<svg",
      "<svg xmlns='http://www.w3.org/2000/svg' width='0' height='0'/>",
      "<svg xmlns='http://www.w3.org/2000/svg'/>",
      "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='100%'/>",
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 0 10'/>",
  };
  for (const char* text : cases) {
    Engine::LogCapture log;
    harness.Assets().Write("Sprites/Sizeless.svg", text);
    EXPECT_FALSE(Atlas::LoadSprite("Sprites/Sizeless")) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture could not be decoded: Sprites/Sizeless"))
        << text;
    Atlas::Unload("Sizeless");
  }
  harness.Assets().Write("Sprites/Boxed.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-5 -5 30 10'/>");
  auto boxed = Atlas::LoadSprite("Sprites/Boxed");
  ASSERT_TRUE(boxed);
  EXPECT_EQ(boxed->rect(), (Engine::Rect{0, 0, 30, 10}));
}

TEST_F(Pictures, SvgComesFirstAndIsRasterisedAtTheDrawnSize) {
  WritePng("Sprites/Icon.png", 8, 8);
  harness.Assets().Write("Sprites/Icon.svg", Svg(20, 10));
  auto sprite = Atlas::LoadSprite("Sprites/Icon");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect(), (Engine::Rect{0, 0, 20, 10}));
  auto drawn = [&](float sx, float sy) { return sprite->TextureForScale(sx, sy).texture; };
  const Engine::Texture* half = drawn(0.5f, 0.5f);
  EXPECT_EQ(half->width(), 10);
  EXPECT_EQ(half->height(), 5);
  EXPECT_EQ(drawn(1, 1)->width(), 20);
  const Engine::Texture* large = drawn(3.5f, 3.5f);
  EXPECT_EQ(large->width(), 80);  // a quarter octave up: ×4
  // Once made, a size is kept for every smaller draw; only a larger one remakes it.
  EXPECT_EQ(drawn(3.9f, 3.9f), large);
  EXPECT_EQ(drawn(0.5f, 0.5f), large);
  EXPECT_EQ(sprite->TextureForScale(1, 1).uv, (Engine::Rect{0, 0, 1, 1}));
  // Stretched one way, it is rasterised stretched; never past the screen's longer side (400).
  harness.Assets().Write("Sprites/Bar.svg", Svg(20, 10));
  auto bar = Atlas::LoadSprite("Sprites/Bar");
  const Engine::Texture* wide = bar->TextureForScale(8, 0.5f).texture;
  EXPECT_EQ(wide->width(), 160);
  EXPECT_EQ(wide->height(), 5);
  EXPECT_EQ(bar->TextureForScale(100, 0.5f).texture->width(), 400);
  // Drawn 8× larger than its own pixels, it covers its box in green.
  OrthoCamera(5);
  auto* r = AddSprite("S", sprite, {0, 0, 0});
  r->transform()->SetLocalScale({20, 20, 1});  // 0.2 × 0.1 units → 4 × 2 units
  ExpectBox(BoxOf(Frame(), GREEN), 100 - 80, 200 - 40, 100 + 80, 200 + 40);
}

// Each sprite of a vector atlas is rasterised on its own, its rectangle only.
TEST_F(Pictures, AtlasSpritesAreRasterisedByTheirRectangles) {
  harness.Assets().Write("Textures/Halves.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                         "<rect width='20' height='20' fill='#ff0000'/>"
                         "<rect x='20' width='20' height='20' fill='#0000ff'/></svg>");
  harness.Assets().Write("Textures/Halves.sprite.xml", R"(<sprites pixelsPerUnit="20">
      <sprite name="Red" rect="0 0 20 20"/><sprite name="Blue" rect="20 0 20 20"/></sprites>)");
  auto blue = Atlas::LoadSprite("Textures/Halves#Blue");
  ASSERT_TRUE(blue);
  const Engine::Texture* t = blue->TextureForScale(2, 2).texture;
  ASSERT_EQ(t->width(), 40);
  ASSERT_EQ(t->height(), 40);
  const std::vector<std::uint8_t>& p = t->Pixels();
  for (std::size_t i = 0; i < p.size(); i += 4) {
    ASSERT_TRUE(p[i] < 8 && p[i + 2] > 247 && p[i + 3] > 247) << "pixel " << i / 4;
  }
  OrthoCamera(5);
  AddSprite("B", blue, {0, 0, 0});
  EXPECT_TRUE(BoxOf(Frame(), RED).empty);
  ExpectBox(BoxOf(Frame(), BLUE), 100 - 20, 200 - 20, 100 + 20, 200 + 20);  // 1 unit at 40 px a unit
}

// Passes pictures on to the installed codec, noting every rasterisation asked of it; a size
// past the limit is noted and refused, not made.
class RecordingCodec final : public Engine::ImageCodec {
 public:
  explicit RecordingCodec(Engine::ImageCodec* real) : real_(real) {}
  std::optional<Engine::Image> DecodeRaster(const std::vector<std::uint8_t>& bytes) override {
    return real_->DecodeRaster(bytes);
  }
  std::optional<Engine::Image> DecodeSvg(const std::vector<std::uint8_t>& bytes, int w, int h) override {
    asked.emplace_back(w, h);
    if (w < 1 || h < 1 || w > Engine::MAX_PICTURE_SIDE || h > Engine::MAX_PICTURE_SIDE) return std::nullopt;
    return real_->DecodeSvg(bytes, w, h);
  }
  bool WritePng(const Engine::Image& image, const std::string& file) override { return real_->WritePng(image, file); }
  std::vector<std::pair<int, int>> asked;

 private:
  Engine::ImageCodec* real_;
};

// An SVG's size is read from its attributes and checked before anything is rasterised, so a
// broken or doctored file cannot make the rasteriser take gigabytes, even where it would
// make sense of the file on its own.
TEST_F(Pictures, SvgSizeIsReadAndCheckedBeforeAnythingIsRasterised) {
  Engine::ImageCodec* real = Engine::ImageCodec::Current();
  RecordingCodec codec(real);
  Engine::ImageCodec::Install(&codec);
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' ";
  const std::string shape = "><rect width='30000' height='30000' fill='#00ff00'/>";
  const struct {
    const char* name;
    std::string text;
    const char* error;
  } refused[] = {
      {"Unclosed", svg + "width='30000' height='30000'" + shape, "Picture could not be decoded: "},
      {"WidthOnly", svg + "width='30000'" + shape + "</svg>", "Picture could not be decoded: "},
      {"WidthAndBox", svg + "width='30000' viewBox='0 0 10 10'" + shape + "</svg>", "Picture is too large: "},
      {"Sizeless", svg + shape + "</svg>", "Picture could not be decoded: "},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    Engine::LogCapture log;
    harness.Assets().Write(std::string("Sprites/") + c.name + ".svg", c.text);
    EXPECT_FALSE(Atlas::LoadSprite(std::string("Sprites/") + c.name));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error + std::string("Sprites/") + c.name));
    EXPECT_TRUE(codec.asked.empty());
    codec.asked.clear();
  }
  // One side and the viewBox's proportions make a size; drawn, it is rasterised once, at the
  // size it is drawn at.
  harness.Assets().Write("Sprites/Banner.svg", svg + "width='40' viewBox='0 0 200 100'><rect width='200' height='100' fill='#00ff00'/></svg>");
  auto banner = Atlas::LoadSprite("Sprites/Banner");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->rect(), (Engine::Rect{0, 0, 40, 20}));
  EXPECT_TRUE(codec.asked.empty());
  OrthoCamera(5);
  AddSprite("B", banner, {0, 0, 0});  // 0.4 × 0.2 units: 16 × 8 px
  Frame();
  Frame();
  ASSERT_EQ(codec.asked.size(), 1u);
  // At least the drawn size, at most a fifth over it (sizes go up in quarter octaves).
  EXPECT_GE(codec.asked[0].first, 16);
  EXPECT_LE(codec.asked[0].first, 16 * 6 / 5);
  EXPECT_GE(codec.asked[0].second, 8);
  EXPECT_LE(codec.asked[0].second, 8 * 6 / 5 + 1);
  Engine::ImageCodec::Install(real);
}

// Once on the device, a picture's pixels are not kept twice: the CPU copy goes, and is made
// again for whoever reads it or for another device.
TEST_F(Pictures, CpuCopiesGoAfterUploadAndComeBackWhenNeeded) {
  harness.Assets().Write("Sprites/Square.svg", Svg(20, 20));
  WritePng("Sprites/Flag.png", 20, 20);
  OrthoCamera(5);
  auto square = Atlas::LoadSprite("Sprites/Square");
  auto flag = Atlas::LoadSprite("Sprites/Flag");
  AddSprite("S", square, {-1, 0, 0});
  AddSprite("F", flag, {1, 0, 0});
  auto plain = Engine::Texture::Create(2, 2, std::vector<std::uint8_t>(16, 255));
  AddSprite("P", Engine::Sprite::Create(plain, {0, 0, 2, 2}, {0.5f, 0.5f}, 10), {0, 3, 0});
  const Engine::Image first = Frame();
  const Engine::Texture* raster = square->TextureForScale(0.1f, 0.1f).texture;  // the one drawn
  EXPECT_FALSE(raster->HoldsPixels());
  EXPECT_FALSE(flag->texture()->HoldsPixels());
  EXPECT_TRUE(plain->HoldsPixels());  // made in code: nothing could make it again
  EXPECT_EQ(raster->Pixels().size(), std::size_t(raster->width()) * raster->height() * 4);
  EXPECT_EQ(raster->Pixels()[1], 255);  // green
  EXPECT_EQ(flag->texture()->Pixels()[0], RED.r);
  // A new device gets every picture anew.
  Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(width, height));
  const Engine::Image again = Frame();
  EXPECT_EQ(again.rgba, first.rgba);
}

// A tiled sprite repeats its picture over the area it is given, from the area's bottom-left
// corner, and the picture is rasterised at the size of one repetition.
TEST_F(Pictures, TiledSpriteRepeatsItsPictureOverItsArea) {
  harness.Assets().Write("Sprites/Band.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                         "<rect width='20' height='10' fill='#ff0000'/>"
                         "<rect y='10' width='20' height='10' fill='#0000ff'/></svg>");
  harness.Assets().Write("Sprites/Band.sprite.xml", "<sprites pixelsPerUnit='20'/>");
  auto band = Atlas::LoadSprite("Sprites/Band");
  ASSERT_TRUE(band);
  OrthoCamera(5);  // 40 px a unit, the view's centre at (100, 200)
  auto* r = AddSprite("T", band, {0, 0, 0});
  r->drawMode = Engine::SpriteRenderer::DrawMode::Tiled;
  r->size = {1, 3};  // three repetitions, one above the other
  EXPECT_NEAR(r->bounds().size().y, 3, 1e-5);
  const Engine::Image frame = Frame();
  // From the bottom (y up): blue, red, blue, red, blue, red, 20 px each.
  for (int stripe = 0; stripe < 6; ++stripe) {
    const int y = 200 - 60 + stripe * 20 + 10;
    EXPECT_TRUE(Near(At(frame, 100, y), stripe % 2 ? RED : BLUE, 10)) << "stripe " << stripe;
  }
  EXPECT_FALSE(Near(At(frame, 100, 200 + 60 + 5), RED, 60));  // nothing past its area
  const Engine::Texture* t = band->TextureForScale(0.1f, 0.1f).texture;
  EXPECT_EQ(t->width(), 40);
  EXPECT_EQ(t->height(), 40);
}

TEST_F(Pictures, HalfResolutionWhenTheTextureLimitIsOne) {
  WritePng("Sprites/Big.png", 64, 32);
  harness.Assets().Write("Sprites/Vector.svg", Svg(40, 40));
  Engine::QualitySettings::SetTextureLimit(1);
  auto png = Atlas::LoadSprite("Sprites/Big");
  auto svg = Atlas::LoadSprite("Sprites/Vector");
  Engine::QualitySettings::SetTextureLimit(0);
  ASSERT_TRUE(png && svg);
  EXPECT_EQ(png->texture()->width(), 32);
  EXPECT_EQ(png->rect().width, 64);  // sizes in the world do not change
  EXPECT_EQ(svg->texture()->width(), 20);
  EXPECT_EQ(svg->TextureForScale(2, 2).texture->width(), 40);
  // The halved picture still draws its colours where they belong.
  OrthoCamera(5);
  auto* r = AddSprite("S", png, {0, 0, 0});
  r->transform()->SetLocalScale({2, 2, 1});  // 1.28 × 0.64 units
  Engine::Image img = Frame();
  EXPECT_TRUE(Near(At(img, 100 - 20, 200), RED, 10));
  EXPECT_TRUE(Near(At(img, 100 + 20, 200), BLUE, 10));
}

TEST_F(Pictures, SceneFieldsLoadSpritesByPath) {
  WritePng("Sprites/Note.png", 16, 16);
  harness.LoadScene(R"(<scene>
      <object name="Note" position="0 0 0">
        <component type="SpriteRenderer">
          <sprite res="Sprites/Note"/>
          <color>#FF000080</color>
          <sortingOrder>42</sortingOrder>
        </component>
      </object>
    </scene>)");
  auto* r = harness.Find("Note")->GetComponent<Engine::SpriteRenderer>();
  ASSERT_TRUE(r && r->sprite);
  EXPECT_EQ(r->sprite->name(), "Note");
  EXPECT_EQ(r->sortingOrder, 42);
  EXPECT_NEAR(r->color.a, 128 / 255.f, 1e-3);
}

}  // namespace
}  // namespace RenderTest
