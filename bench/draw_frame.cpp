// Drawing one game frame in the offscreen software renderer at 540×960: 240 sprites (one of them
// the background), 20 label-sized quads standing in for text labels (the interface's text is
// not on this branch), 5 held-note tails with an alpha gradient.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/LineRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "sdl2/SdlRenderDevice.h"
#include "support/Harness.h"

namespace {

using namespace Engine;

// A round note picture with a soft edge, like the game's.
std::shared_ptr<Texture> Disc(int size, Color32 c) {
  std::vector<std::uint8_t> px(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      float a = std::clamp((1.f - std::sqrt(dx * dx + dy * dy)) * 8.f, 0.f, 1.f);
      std::uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = static_cast<std::uint8_t>(a * 255);
    }
  }
  return Texture::Create(size, size, std::move(px));
}

std::shared_ptr<Texture> Plain(int w, int h, Color32 c) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
  return Texture::Create(w, h, std::move(px));
}

void BM_DrawGameFrame(benchmark::State& state) {
  Support::Harness harness;
  Graphics::SetDevice(CreateSdlOffscreenDevice(540, 960));
  harness.Step();

  auto* camGo = GameObject::Create("Main Camera");
  camGo->transform()->SetPosition({0, 0, -20});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = false;
  cam->fieldOfView = 39.15f;
  cam->isMain = true;

  auto bg = Sprite::Create(Plain(256, 512, {30, 20, 60, 255}), {0, 0, 256, 512}, {0.5f, 0.5f}, 256 / 8.f);
  auto* bgR = GameObject::Create("Background")->AddComponent<SpriteRenderer>();
  bgR->sprite = bg;
  bgR->transform()->SetPosition({0, 0, 10});
  // Arg 1: scaled to cover the view, as the game does, so it stands in for the camera's clear;
  // arg 0: a band across the middle, so that the clear runs as well.
  bgR->transform()->SetLocalScale({2, state.range(0) ? 1.5f : 1.2f, 1});
  bgR->sortingOrder = -100;

  // 239 notes over six lanes at the guitar's depth, ~60 px wide, sorted by lane order.
  const Color32 laneColours[6] = {{230, 60, 60, 255}, {60, 200, 80, 255}, {70, 120, 240, 255},
                                  {240, 210, 60, 255}, {240, 130, 40, 255}, {200, 80, 220, 255}};
  std::shared_ptr<Sprite> notes[6];
  for (int i = 0; i < 6; ++i) notes[i] = Sprite::Create(Disc(64, laneColours[i]), {0, 0, 64, 64}, {0.5f, 0.5f}, 64 / 0.85f);
  for (int i = 0; i < 239; ++i) {
    int lane = i % 6;
    auto* r = GameObject::Create("Note")->AddComponent<SpriteRenderer>();
    r->sprite = notes[lane];
    r->sortingOrder = 10 + i;
    r->transform()->SetPosition({-3.3f + lane * 1.32f, -7.f + (i / 6) * 0.36f, 0});
  }
  // Stand-ins for 20 labels: text-sized quads of a glyph-strip texture.
  auto label = Sprite::Create(Disc(128, {255, 255, 255, 255}), {0, 0, 128, 128}, {0.5f, 0.5f}, 128 / 0.4f);
  for (int i = 0; i < 20; ++i) {
    auto* r = GameObject::Create("Label")->AddComponent<SpriteRenderer>();
    r->sprite = label;
    r->sortingOrder = 2000;
    r->transform()->SetPosition({-3.f + (i % 4) * 2.f, 5.f + (i / 4) * 0.5f, 0});
    r->transform()->SetLocalScale({4, 1, 1});
  }
  // Five held-note tails.
  for (int i = 0; i < 5; ++i) {
    auto* line = GameObject::Create("Tail")->AddComponent<LineRenderer>();
    line->SetPositions({{-3.3f + i * 1.32f, -6, 0}, {-3.3f + i * 1.32f, 4, 0}});
    line->widthMultiplier = 0.3f;
    line->SetColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0.2f));
  }

  Graphics::RenderFrame();  // uploads the textures once
  for (auto _ : state) {
    Graphics::RenderFrame();
  }
  auto stats = Graphics::LastFrameStats();
  state.counters["items"] = stats.items;
  state.counters["batches"] = stats.batches;
  state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_DrawGameFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
