// Pixel checks on the offscreen software renderer, with expected boxes computed from geometry.
#include <cmath>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SortingLayer.h"

namespace RenderTest {
namespace {

using Engine::Vector3;

class DrawPixels : public RenderFixture {};

TEST_F(DrawPixels, OrthographicSpriteCoversItsBox) {
  OrthoCamera(5);  // 10 units over 400 px: 40 px a unit; origin at the centre (100, 200)
  AddSprite("S", SolidSprite(RED, 1), {1, 2, 0});
  ExpectBox(BoxOf(Frame(), RED), 100 + 0.5f * 40, 200 + 1.5f * 40, 100 + 1.5f * 40, 200 + 2.5f * 40);
}

TEST_F(DrawPixels, PivotAndScaleMoveTheBox) {
  OrthoCamera(5);
  // 2 × 1 units, pivot at the bottom-left corner, object scaled ×2 in x.
  auto sprite = Engine::Sprite::Create(Solid(GREEN, 16, 8), {0, 0, 16, 8}, {0, 0}, 8);
  auto* r = AddSprite("S", sprite, {-2, -1, 0});
  r->transform()->SetLocalScale({2, 1, 1});
  ExpectBox(BoxOf(Frame(), GREEN), 100 - 2 * 40, 200 - 1 * 40, 100 + 2 * 40, 200);
  Engine::Bounds b = r->bounds();
  EXPECT_NEAR(b.min().x, -2, 1e-5);
  EXPECT_NEAR(b.max().x, 2, 1e-5);
  EXPECT_NEAR(b.max().y, 0, 1e-5);
}

TEST_F(DrawPixels, PerspectiveSpritesAtSeveralDepths) {
  const float fov = 60;
  PerspectiveCamera(fov, {0, 0, -10});
  AddSprite("Near", SolidSprite(RED, 1), {1, 1, 0});
  AddSprite("Far", SolidSprite(BLUE, 2), {-2, -3, 10});
  Engine::Image img = Frame();
  // At distance d the view is 2·d·tan(fov/2) high over 400 px; x and y scale alike.
  auto expect = [&](Engine::Color32 c, float cx, float cy, float half, float d) {
    float ppu = 200.f / (d * std::tan(fov * 0.5f * 3.14159265f / 180.f));
    ExpectBox(BoxOf(img, c), 100 + (cx - half) * ppu, 200 + (cy - half) * ppu, 100 + (cx + half) * ppu,
              200 + (cy + half) * ppu);
  };
  expect(RED, 1, 1, 0.5f, 10);
  expect(BLUE, -2, -3, 1.f, 20);
}

TEST_F(DrawPixels, TiltedQuadIsNotWarped) {
  // A floor receding from the camera, top half red and bottom half blue: the colour edge must
  // lie where the world midpoint projects, which affine mapping of one quad would miss.
  auto* cam = PerspectiveCamera(60, {0, 3, -6});
  cam->transform()->SetEulerAngles({30, 0, 0});
  std::vector<std::uint8_t> px(2 * 2 * 4);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      std::uint8_t* p = &px[static_cast<size_t>(y * 2 + x) * 4];
      Engine::Color32 c = y == 0 ? RED : BLUE;  // row 0 is the top of the picture
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
  }
  auto sprite = Engine::Sprite::Create(Engine::Texture::Create(2, 2, px), {0, 0, 2, 2}, {0.5f, 0.5f}, 0.5f);
  auto* r = AddSprite("Floor", sprite, {0, 0, 2});
  r->transform()->SetEulerAngles({90, 0, 0});  // lies flat, its top edge away from the camera
  Engine::Image img = Frame();
  Vector3 mid = cam->WorldToScreenPoint({0, 0, 2});
  // Walk up the centre column from the bottom of the blue part to the first red pixel.
  int x = static_cast<int>(mid.x);
  int edge = -1;
  for (int y = 0; y < height; ++y) {
    if (Near(At(img, x, y), RED, 40)) {
      edge = y;
      break;
    }
  }
  EXPECT_NEAR(edge, mid.y, 1.5);
  Vector3 nearEdge = cam->WorldToScreenPoint({0, 0, 0});
  Vector3 farEdge = cam->WorldToScreenPoint({0, 0, 4});
  // A single affine quad would put the edge at the midpoint of the two screen edges instead.
  ASSERT_GT(std::fabs((nearEdge.y + farEdge.y) / 2 - mid.y), 5);
}

TEST_F(DrawPixels, MiddleOfAGradientLineIsTheBlend) {
  OrthoCamera(5);
  auto* go = Engine::GameObject::Create("Line");
  auto* line = go->AddComponent<Engine::LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line->widthMultiplier = 0.5f;
  line->SetColors(Engine::Color(1, 0, 0, 1), Engine::Color(0, 0, 1, 1));
  Engine::Image img = Frame();
  Engine::Color32 mid = At(img, 100, 200);
  EXPECT_NEAR(mid.r, 128, 4);
  EXPECT_EQ(mid.g, 0);
  EXPECT_NEAR(mid.b, 128, 4);
  EXPECT_TRUE(Near(At(img, 100 - 78, 200), RED, 8));
  EXPECT_TRUE(Near(At(img, 100 + 78, 200), BLUE, 8));
  // 0.5 units wide: 20 px.
  PixelBox all;
  int top = 0, bottom = height;
  for (int y = 0; y < height; ++y) {
    if (At(img, 100, y).r + At(img, 100, y).b > 100) {
      top = std::max(top, y + 1);
      bottom = std::min(bottom, y);
    }
  }
  EXPECT_NEAR(top - bottom, 20, 1);
}

TEST_F(DrawPixels, AlphaKeysFadeTheLine) {
  OrthoCamera(5);
  auto* line = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  Engine::Gradient g;
  g.SetKeys({{Engine::Color::White(), 0}}, {{0.f, 0}, {1.f, 1}});
  line->colorGradient = g;
  Engine::Image img = Frame();
  EXPECT_NEAR(At(img, 100, 200).r, 128, 4);   // half alpha over black
  EXPECT_NEAR(At(img, 178, 200).r, 250, 6);
  EXPECT_LT(At(img, 22, 200).r, 10);
}

struct OrderCase {
  const char* what;
  const char* layerA;
  int orderA;
  const char* layerB;
  int orderB;
  bool aOnTop;
};

TEST_F(DrawPixels, DrawOrderPutsTheHigherOnTop) {
  Engine::SortingLayer::SetLayers({"Background", "Default", "Foreground"});
  OrthoCamera(5);
  const OrderCase cases[] = {
      {"higher order wins", "Default", 20, "Default", 10, true},
      {"lower order loses", "Default", 10, "Default", 1000, false},
      {"front layer beats order", "Foreground", 0, "Default", 1000, true},
      {"back layer loses", "Background", 1000, "Default", 0, false},
  };
  auto* a = AddSprite("A", SolidSprite(RED, 2), {0, 0, 0});
  auto* b = AddSprite("B", SolidSprite(BLUE, 2), {0.5f, 0, 0});
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    a->sortingLayerName = c.layerA;
    a->sortingOrder = c.orderA;
    b->sortingLayerName = c.layerB;
    b->sortingOrder = c.orderB;
    Engine::Color32 overlap = At(Frame(), 100 + 30, 200);
    EXPECT_TRUE(Near(overlap, c.aOnTop ? RED : BLUE)) << int(overlap.r) << "," << int(overlap.b);
  }
  // Equal keys: the farther one first, so the nearer covers it.
  a->sortingLayerName = b->sortingLayerName = "Default";
  a->sortingOrder = b->sortingOrder = 0;
  a->transform()->SetPosition({0, 0, -1});
  EXPECT_TRUE(Near(At(Frame(), 130, 200), RED));
  Engine::SortingLayer::SetLayers({"Default"});
}

TEST_F(DrawPixels, CamerasDrawByDepthIntoTheirViewports) {
  auto* back = OrthoCamera(5, {0, 0, -10}, Engine::Color(0, 1, 0, 1));
  back->depth = 0;
  auto* front = OrthoCamera(5, {100, 0, -10}, Engine::Color(0, 0, 1, 1));
  front->depth = 1;
  front->rect = {0.5f, 0, 0.5f, 1};
  AddSprite("AtOrigin", SolidSprite(RED, 1), {0, 0, 0});
  Engine::Image img = Frame();
  EXPECT_TRUE(Near(At(img, 50, 300), GREEN));
  EXPECT_TRUE(Near(At(img, 150, 300), BLUE));
  // The right-hand camera covers the sprite's right half.
  EXPECT_TRUE(Near(At(img, 95, 200), RED));
  EXPECT_TRUE(Near(At(img, 105, 200), BLUE));
  EXPECT_EQ(Engine::Camera::AllCameras().front(), back);
  // Half-width viewport: aspect 0.5 × 0.5.
  EXPECT_FLOAT_EQ(front->aspect(), 0.25f);
  // A camera that does not see layer 3 skips renderers on it.
  back->cullingMask = ~(1 << 3);
  Engine::GameObject::Find("AtOrigin")->GetComponent<Engine::SpriteRenderer>()->layer = 3;
  EXPECT_TRUE(Near(At(Frame(), 95, 200), GREEN));
}

TEST_F(DrawPixels, AnOpaqueBackgroundReplacesTheClearOnlyWhenItCoversAll) {
  OrthoCamera(5, {0, 0, -10}, Engine::Color(0, 0, 1, 1));
  auto* bg = AddSprite("Bg", SolidSprite(GREEN, 20), {0, 0, 0});
  EXPECT_TRUE(Near(At(Frame(), 5, 5), GREEN));
  bg->transform()->SetPosition({10, 0, 0});  // now the left half shows the clear colour again
  Engine::Image img = Frame();
  EXPECT_TRUE(Near(At(img, 50, 5), BLUE));
  EXPECT_TRUE(Near(At(img, 150, 5), GREEN));
}

TEST_F(DrawPixels, MeshWithTintAndRepeatingTexture) {
  OrthoCamera(5);
  // A texture half red, half green (left, right), repeated twice along a 4-unit strip.
  // (SDL's software rasteriser mis-samples textures only two pixels wide: use eight.)
  std::vector<std::uint8_t> px(8 * 8 * 4);
  for (int i = 0; i < 64; ++i) {
    Engine::Color32 c = i % 8 < 4 ? RED : GREEN;
    px[i * 4] = c.r, px[i * 4 + 1] = c.g, px[i * 4 + 2] = c.b, px[i * 4 + 3] = 255;
  }
  auto material = Engine::Material::Create("strip");
  material->mainTexture = Engine::Texture::Create(8, 8, px);
  material->color = Engine::Color(1, 1, 1, 1);
  auto* go = Engine::GameObject::Create("Strip");
  auto* filter = go->AddComponent<Engine::MeshFilter>();
  auto* renderer = go->AddComponent<Engine::MeshRenderer>();
  renderer->sharedMaterial = material;
  auto mesh = filter->mesh();
  mesh->SetVertices({{-2, -0.5f, 0}, {2, -0.5f, 0}, {2, 0.5f, 0}, {-2, 0.5f, 0}});
  mesh->SetUVs({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  mesh->SetColors32({{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateBounds();
  Engine::Image img = Frame();
  // 160 px long: red, green, red, green quarters.
  const int xs[] = {40, 80, 120, 160};
  const Engine::Color32 want[] = {RED, GREEN, RED, GREEN};
  for (int i = 0; i < 4; ++i) {
    Engine::Color32 got = At(img, xs[i] - 20 + 10, 200);
    EXPECT_TRUE(Near(got, want[i], 30)) << i << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
  // The material's tint multiplies; the offset shifts by half a tile.
  material->color = Engine::Color(0.5f, 0.5f, 0.5f, 1);
  material->mainTextureOffset = {0.5f, 0};
  img = Frame();
  EXPECT_TRUE(Near(At(img, 30, 200), {0, 128, 0, 255}, 30));
  EXPECT_NEAR(renderer->bounds().size().x, 4, 1e-5);
}

TEST_F(DrawPixels, ScrollingALineTextureWrapsIt) {
  OrthoCamera(5);
  std::vector<std::uint8_t> px(8 * 8 * 4);
  for (int i = 0; i < 64; ++i) {
    Engine::Color32 c = i % 8 < 4 ? RED : GREEN;
    px[i * 4] = c.r, px[i * 4 + 1] = c.g, px[i * 4 + 2] = c.b, px[i * 4 + 3] = 255;
  }
  auto* line = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line->sharedMaterial = Engine::Material::Create("stroke");
  line->sharedMaterial->mainTexture = Engine::Texture::Create(8, 8, px);
  Engine::Image img = Frame();
  EXPECT_TRUE(Near(At(img, 60, 200), RED, 30));
  EXPECT_TRUE(Near(At(img, 140, 200), GREEN, 30));
  // Half a texture width: the halves swap, and the shared material is left alone.
  auto shared = line->sharedMaterial;
  line->material()->mainTextureOffset = {0.5f, 0};
  EXPECT_EQ(shared->mainTextureOffset, (Engine::Vector2{0, 0}));
  img = Frame();
  EXPECT_TRUE(Near(At(img, 60, 200), GREEN, 30));
  EXPECT_TRUE(Near(At(img, 140, 200), RED, 30));
}

TEST_F(DrawPixels, NamedDefaultMaterialLoadsWithoutAFile) {
  auto m = Engine::Material::Load("Line2DRenderer-Default");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->color, Engine::Color::White());
  Engine::LogCapture log;
  EXPECT_FALSE(Engine::Material::Load("Materials/Missing"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Materials/Missing"));
}

TEST_F(DrawPixels, ScreenshotWritesAPng) {
  OrthoCamera(5, {0, 0, -10}, Engine::Color(0, 0, 1, 1));
  std::string file = harness.Assets().File("shot.png");
  ASSERT_TRUE(Engine::Screenshot::Capture(file));
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto image = Engine::ImageCodec::Current()->DecodeRaster(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, width);
  EXPECT_EQ(image->height, height);
  EXPECT_TRUE(Near(At(*image, 10, 10), BLUE));
}

}  // namespace
}  // namespace RenderTest
