// Shared set-up for drawing tests: a headless runtime with the offscreen software device,
// solid-colour sprites, and pixel queries on the read-back frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "sdl2/SdlRenderDevice.h"
#include "support/Harness.h"

namespace RenderTest {

inline Engine::EngineConfig Config(int w, int h) {
  Engine::EngineConfig c;
  c.screenWidth = w;
  c.screenHeight = h;
  return c;
}

// A box in screen pixels, y up, edges on pixel boundaries.
struct PixelBox {
  // The max edges are exclusive: a single pixel at (3, 5) gives 3, 5, 4, 6, so max minus min is
  // the size in pixels.
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty = true;
};

class RenderFixture : public ::testing::Test {
 public:
  // The harness is a member, so it is already up when the body installs the device. Both get the
  // same size, which keeps screen coordinates and frame pixels equal. At the default 200 × 400, an
  // orthographic size of 5 shows 10 units over 400 px: 40 px a unit, with the view's centre at
  // (100, 200).
  explicit RenderFixture(int w = 200, int h = 400) : width(w), height(h), harness(Config(w, h)) {
    Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(w, h));
  }

  Engine::Camera* OrthoCamera(float size, Engine::Vector3 pos = {0, 0, -10}, Engine::Color bg = Engine::Color::Black()) {
    auto* go = Engine::GameObject::Create("Camera");
    go->transform()->SetPosition(pos);
    auto* cam = go->AddComponent<Engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->backgroundColor = bg;
    return cam;
  }

  Engine::Camera* PerspectiveCamera(float fov, Engine::Vector3 pos = {0, 0, -10}) {
    // The size of 5 only fills the parameter; the projection set below goes by the field of view.
    auto* cam = OrthoCamera(5, pos);
    cam->orthographic = false;
    cam->fieldOfView = fov;
    return cam;
  }

  static std::shared_ptr<Engine::Texture> Solid(Engine::Color32 c, int w, int h) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = c.r;
      px[i + 1] = c.g;
      px[i + 2] = c.b;
      px[i + 3] = c.a;
    }
    return Engine::Texture::Create(w, h, std::move(px), "solid");
  }

  // A sprite of `units` × `units` world units in one colour, pivot at the centre.
  static std::shared_ptr<Engine::Sprite> SolidSprite(Engine::Color32 c, float units = 1, int px = 8) {
    // Pixels per unit is px / units: 8 px over 10 units gives 0.8, and 8 / 0.8 is 10 units again.
    // The picture's resolution therefore does not change the drawn size.
    return Engine::Sprite::Create(Solid(c, px, px), {0, 0, static_cast<float>(px), static_cast<float>(px)},
                                  {0.5f, 0.5f}, px / units);
  }

  Engine::SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Engine::Sprite> sprite, Engine::Vector3 pos,
                                    int order = 0) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* r = go->AddComponent<Engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
  }

  Engine::Image Frame() {
    auto image = Engine::Screenshot::CaptureImage();
    // A failed capture marks the test as failed but does not stop it; the caller goes on with a
    // default image.
    EXPECT_TRUE(image.has_value());
    return image.value_or(Engine::Image{});
  }

  // Pixel at screen position (x, y up), by pixel index.
  static Engine::Color32 At(const Engine::Image& img, int x, int yUp) {
    // Rows are stored top first, so yUp = 0 reads the last row (399 of 400). Both coordinates must
    // lie inside the image.
    int row = img.height - 1 - yUp;
    const std::uint8_t* p = &img.rgba[(static_cast<size_t>(row) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  static bool Near(Engine::Color32 a, Engine::Color32 b, int tol = 2) {
    // The tolerance holds for each channel separately, and alpha is not compared.
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  }

  // The box covered by pixels of colour `c`.
  static PixelBox BoxOf(const Engine::Image& img, Engine::Color32 c) {
    // All matching pixels share one box, so separate patches of the same colour come out as a
    // single box spanning them.
    PixelBox box;
    for (int yUp = 0; yUp < img.height; ++yUp) {
      for (int x = 0; x < img.width; ++x) {
        if (!Near(At(img, x, yUp), c)) continue;
        // The first match seeds the box; without this the minima would stay at their initial 0.
        if (box.empty) box = {x, yUp, x + 1, yUp + 1, false};
        box.xMin = std::min(box.xMin, x);
        box.yMin = std::min(box.yMin, yUp);
        box.xMax = std::max(box.xMax, x + 1);
        box.yMax = std::max(box.yMax, yUp + 1);
      }
    }
    return box;
  }

  static void ExpectBox(const PixelBox& got, float xMin, float yMin, float xMax, float yMax) {
    // ASSERT returns from this helper only, so the calling test carries on after an empty box.
    ASSERT_FALSE(got.empty);
    EXPECT_NEAR(got.xMin, xMin, 1.0);
    EXPECT_NEAR(got.yMin, yMin, 1.0);
    EXPECT_NEAR(got.xMax, xMax, 1.0);
    EXPECT_NEAR(got.yMax, yMax, 1.0);
  }

  int width, height;
  Support::Harness harness;
};

// Any two of these differ by 255 in at least one channel, so Near tells them apart even with a
// wide tolerance.
inline constexpr Engine::Color32 RED{255, 0, 0, 255};
inline constexpr Engine::Color32 GREEN{0, 255, 0, 255};
inline constexpr Engine::Color32 BLUE{0, 0, 255, 255};
inline constexpr Engine::Color32 BLACK{0, 0, 0, 255};

}  // namespace RenderTest
