// The draw-source contract the interface canvases build on: screen items of a camera come after
// its world items, overlay items after every camera, clip rectangles hold; and world geometry
// crossing the camera plane is clipped rather than drawn inside out.
#include "RenderFixture.h"

namespace RenderTest {
namespace {

// Submits one screen-space quad per pass, as a canvas would.
class TestCanvas : public Engine::DrawSource {
 public:
  Engine::DrawStage stage = Engine::DrawStage::CameraScreen;
  bool overlay = false;
  Engine::Color32 color = GREEN;
  Engine::Rect rect{40, 40, 40, 40};
  std::optional<Engine::Rect> clip;
  std::shared_ptr<Engine::Texture> texture = RenderFixture::Solid({255, 255, 255, 255}, 8, 8);

  void SubmitForCamera(Engine::DrawQueue& q) override {
    if (!overlay) Submit(q);
  }
  void SubmitOverlay(Engine::DrawQueue& q) override {
    if (overlay) Submit(q);
  }

 private:
  void Submit(Engine::DrawQueue& q) {
    Engine::SortKey key;
    key.stage = stage;
    key.order = -1000;  // lower than any world item: the stage alone puts it on top
    q.BeginItem(key, texture.get(), clip);
    q.AddQuad({{rect.x, rect.y}, color, {0, 0}}, {{rect.xMax(), rect.y}, color, {1, 0}},
              {{rect.xMax(), rect.yMax()}, color, {1, 1}}, {{rect.x, rect.yMax()}, color, {0, 1}});
  }
};

class DrawSources : public RenderFixture {
 protected:
  void TearDown() override { Engine::Graphics::RemoveSource(&canvas); }
  TestCanvas canvas;
};

TEST_F(DrawSources, ScreenItemsComeAfterTheCamerasWorld) {
  OrthoCamera(5);
  AddSprite("World", SolidSprite(RED, 10), {0, 0, 0}, 1000);  // covers the whole view
  Engine::Graphics::AddSource(&canvas);
  Engine::Image img = Frame();
  ExpectBox(BoxOf(img, GREEN), 40, 40, 80, 80);
  // As a world-stage item its low order puts it under the sprite.
  canvas.stage = Engine::DrawStage::World;
  EXPECT_TRUE(BoxOf(Frame(), GREEN).empty);
}

TEST_F(DrawSources, OverlayItemsComeAfterEveryCameraAndHonourTheirClip) {
  auto* a = OrthoCamera(5, {0, 0, -10}, Engine::Color(1, 0, 0, 1));
  auto* b = OrthoCamera(5, {0, 0, -10}, Engine::Color(0, 0, 1, 1));
  b->depth = 1;
  b->rect = {0, 0, 0.5f, 0.5f};
  (void)a;
  canvas.overlay = true;
  canvas.rect = {50, 150, 100, 100};
  canvas.clip = Engine::Rect{0, 0, 100, 400};  // only the left half of the quad shows
  Engine::Graphics::AddSource(&canvas);
  Engine::Image img = Frame();
  ExpectBox(BoxOf(img, GREEN), 50, 150, 100, 250);
  EXPECT_TRUE(Near(At(img, 120, 200), RED));
  EXPECT_TRUE(Near(At(img, 20, 20), BLUE));
}

TEST_F(DrawSources, GeometryThroughTheCameraPlaneIsClipped) {
  auto* cam = PerspectiveCamera(60, {0, 0, -10});
  // A long floor strip from behind the camera to far in front of it.
  auto sprite = Engine::Sprite::Create(Solid(RED, 8, 8), {0, 0, 8, 8}, {0.5f, 0.5f}, 8.f / 40);
  auto* r = AddSprite("Floor", sprite, {0, -2, 0});
  r->transform()->SetEulerAngles({90, 0, 0});
  r->transform()->SetLocalScale({0.1f, 1, 1});  // 4 wide, 40 deep: z from −20 to 20
  Engine::Image img = Frame();
  PixelBox box = BoxOf(img, RED);
  ASSERT_FALSE(box.empty);
  // The floor's far edge (z = 20, distance 30) is its top; it runs off the bottom of the view.
  Engine::Vector3 farEdge = cam->WorldToScreenPoint({0, -2, 20});
  EXPECT_NEAR(box.yMax, farEdge.y, 1.5);
  EXPECT_EQ(box.yMin, 0);
  // Nothing of the part behind the camera shows up above the horizon.
  EXPECT_LT(box.yMax, height / 2);
}

}  // namespace
}  // namespace RenderTest
