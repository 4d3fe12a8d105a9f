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
  EXPECT_EQ(sprite->TextureForScale(1)->width(), 20);
  EXPECT_EQ(sprite->TextureForScale(3.5f)->width(), 80);  // the next power of two: ×4
  EXPECT_EQ(sprite->TextureForScale(0.5f)->width(), 10);
  EXPECT_EQ(sprite->TextureForScale(3.9f), sprite->TextureForScale(3.5f));  // one per bucket
  // Drawn 8× larger than its own pixels, it covers its box in green.
  OrthoCamera(5);
  auto* r = AddSprite("S", sprite, {0, 0, 0});
  r->transform()->SetLocalScale({20, 20, 1});  // 0.2 × 0.1 units → 4 × 2 units
  ExpectBox(BoxOf(Frame(), GREEN), 100 - 80, 200 - 40, 100 + 80, 200 + 40);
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
  EXPECT_EQ(svg->TextureForScale(2)->width(), 40);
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
