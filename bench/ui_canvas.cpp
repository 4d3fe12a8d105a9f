// What the interface costs per frame: drawing a HUD-like canvas (labels, one changing every
// frame, and pictures) in the software renderer at 540×960, and routing pointer events.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "sdl2/SdlRenderDevice.h"
#include "support/Harness.h"

namespace {

Engine::RectTransform* Box(Engine::GameObject* parent, Engine::Vector2 pos, Engine::Vector2 size) {
  auto* go = Engine::GameObject::Create("Box", parent->transform());
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

struct Hud {
  Support::Harness harness;
  std::vector<Engine::UI::Text*> labels;
  Engine::GameObject* canvas = nullptr;

  explicit Hud(int labelCount, int imageCount) {
    Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(540, 960));
    canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    for (int i = 0; i < imageCount; ++i) {
      auto* img = Box(canvas, {static_cast<float>(i % 10) * 54, static_cast<float>(i / 10) * 40}, {50, 36})
                      ->gameObject()->AddComponent<Engine::UI::Image>();
      img->color = {0.2f, 0.4f, 0.8f, 0.8f};
    }
    for (int i = 0; i < labelCount; ++i) {
      auto* t = Box(canvas, {20, 100 + static_cast<float>(i) * 40}, {500, 36})
                    ->gameObject()->AddComponent<Engine::UI::Text>();
      t->text = i % 2 ? "<b>Score</b> <color=#FFCC00>12345</color>" : "Hit rate 87%";
      t->fontSize = 24;
      labels.push_back(t);
    }
  }
  ~Hud() { Engine::Graphics::SetDevice(nullptr); }
};

// 20 labels (one changes its text every frame, like the score) and 20 pictures.
void BM_DrawHudFrame(benchmark::State& state) {
  Hud hud(20, 20);
  int score = 0;
  for (auto _ : state) {
    hud.labels[0]->text = std::to_string(++score);
    Engine::Graphics::RenderFrame(false);
  }
}
BENCHMARK(BM_DrawHudFrame)->Unit(benchmark::kMillisecond);

// The same frame with no label changing: what cached glyph runs cost to draw.
void BM_DrawStaticHudFrame(benchmark::State& state) {
  Hud hud(20, 20);
  for (auto _ : state) Engine::Graphics::RenderFrame(false);
}
BENCHMARK(BM_DrawStaticHudFrame)->Unit(benchmark::kMillisecond);

// Labels alone and pictures alone, to tell their costs apart.
void BM_DrawParts(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) Engine::Graphics::RenderFrame(false);
}
BENCHMARK(BM_DrawParts)->Args({20, 0})->Args({0, 20})->Unit(benchmark::kMillisecond);

// The frame with nothing on the canvas: the device's own cost (clearing, reading back).
void BM_DrawEmptyFrame(benchmark::State& state) {
  Hud hud(0, 0);
  for (auto _ : state) Engine::Graphics::RenderFrame(false);
}
BENCHMARK(BM_DrawEmptyFrame)->Unit(benchmark::kMillisecond);

// Press, move and release of one finger over 100 pictures.
void BM_RoutePointerEvents(benchmark::State& state) {
  Hud hud(0, 100);
  auto& events = Engine::EventSystem::Get();
  events.SolveLayouts();
  for (auto _ : state) {
    events.Process(Engine::PlatformEvent::PointerDown(1, 100, 100));
    events.Process(Engine::PlatformEvent::PointerMove(1, 140, 100));
    events.Process(Engine::PlatformEvent::PointerUp(1, 140, 100));
  }
}
BENCHMARK(BM_RoutePointerEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
