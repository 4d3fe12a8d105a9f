// The back-key event, the density scaler, the pulse and the creation-time adjustments.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/InputInjection.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/Harness.h"
#include "ui/BigScreenPositionUI.h"
#include "ui/BigScreenScaleUI.h"
#include "ui/DpCanvasScaler.h"
#include "ui/PlatformActive.h"
#include "ui/PlatformScale.h"
#include "ui/PulseAnimationUI.h"
#include "ui/ScreenClass.h"
#include "ui/UIEscapeAction.h"

namespace {

using namespace Zorvan::GuitarGame::UI;
using Engine::Vector3;

// Checks how small UI components react to keys, screen density, real time and activation, by
// stepping frames and reading what they wrote. The density is part of the configuration a harness
// is built with, so tests that vary it build a new harness for each value. Components that read
// their fields on activation are added to an inactive object, given their values and only then
// activated. The adjustment tests also put the preferences in a memory store.
Engine::EngineConfig WithDpi(float dpi) {
  Engine::EngineConfig config;
  config.screenDpi = dpi;
  return config;
}

TEST(EscapeAction, RaisedOnceInTheFrameTheBackKeyIsReleased) {
  Support::Harness h;
  int raised = 0;
  Engine::Subscription s = UIEscapeAction::OnEscape.Add([&] { ++raised; });
  // Without the scene's driver nothing is raised.
  Engine::InputInjection::BackKey();
  h.Step(3);
  EXPECT_EQ(raised, 0);

  Engine::GameObject::Create("Escape")->AddComponent<UIEscapeAction>();
  // Down and up are injected separately to tell the release from the press; five held frames must
  // raise nothing.
  Engine::InputInjection::KeyDown(Engine::Key::Escape);
  h.Step(5);  // held: not yet
  EXPECT_EQ(raised, 0);
  Engine::InputInjection::KeyUp(Engine::Key::Escape);
  h.Step();
  EXPECT_EQ(raised, 1);
  h.Step(3);
  EXPECT_EQ(raised, 1);
  // Two drivers (one kept across scenes) still raise it once, and the second takes over when
  // the first goes.
  auto* second = Engine::GameObject::Create("Escape2");
  second->AddComponent<UIEscapeAction>();
  Engine::InputInjection::BackKey();
  // The count goes from 1 to 2, not to 3, although both drivers see the same key.
  h.Step(3);
  EXPECT_EQ(raised, 2);
  Engine::GameObject::Destroy(Engine::GameObject::Find("Escape"));
  h.Step();
  Engine::InputInjection::BackKey();
  h.Step(3);
  EXPECT_EQ(raised, 3);
  // Another key does nothing.
  Engine::InputInjection::KeyPress(Engine::Key::Space);
  h.Step(3);
  EXPECT_EQ(raised, 3);
  // OnEscape outlives this test while the handler refers to the local `raised`, so it has to be
  // removed before the test returns.
  UIEscapeAction::OnEscape.Remove(s);
}

class DensityScaler : public ::testing::Test {
 protected:
  // The render mode is set before the caller adds a DpCanvasScaler, because the scaler writes the
  // canvas as soon as it is enabled.
  Engine::Canvas* MakeCanvas(Engine::Canvas::RenderMode mode, Engine::Transform* parent = nullptr) {
    auto* go = Engine::GameObject::Create("Canvas", parent);
    go->AddComponent<Engine::RectTransform>();
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->renderMode = mode;
    return canvas;
  }
};

TEST_F(DensityScaler, OneCanvasUnitIsOneDensityIndependentPixel) {
  // The scale is dpi / 160, so 480 gives 3. A dpi of 0 counts as 96, and 96 / 160 is 0.6.
  const struct { float dpi, scale; } cases[] = {{480, 3}, {160, 1}, {320, 2}, {0, 0.6f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    Support::Harness h(WithDpi(c.dpi));
    // Capturing starts before the scaler is added, so the line logged on enabling is counted too.
    Engine::LogCapture log;
    Engine::Canvas* canvas = MakeCanvas(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvas->gameObject()->AddComponent<DpCanvasScaler>();
    // Written at once when enabled.
    EXPECT_FLOAT_EQ(canvas->scaleFactor, c.scale);
    // About 166.67 for every density: only scaleFactor follows the dpi.
    EXPECT_NEAR(canvas->referencePixelsPerUnit, 100.f * 160.f / 96.f, 1e-3f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             c.dpi == 0 ? "DpCanvasScaler dpi 96" : "DpCanvasScaler dpi"));
    h.Step(2);
    // One line from enabling and one from each of the two frames.
    EXPECT_GE(log.Count(Engine::LogLevel::Info, "DpCanvasScaler dpi"), 3);  // every frame
    // Disabling puts the canvas back.
    scaler->SetEnabled(false);
    EXPECT_EQ(canvas->scaleFactor, 1.f);
    EXPECT_EQ(canvas->referencePixelsPerUnit, 100.f);
  }
}

TEST_F(DensityScaler, WorldCanvasesNestedCanvasesAndUnchangedValues) {
  Support::Harness h(WithDpi(480));
  Engine::Canvas* world = MakeCanvas(Engine::Canvas::RenderMode::WorldSpace);
  auto* scaler = world->gameObject()->AddComponent<DpCanvasScaler>();
  // A screen canvas would get 3 at this density; a world canvas takes the scaler's dynamic pixels
  // per unit instead, which start at 1.
  EXPECT_EQ(world->scaleFactor, 1.f);
  EXPECT_EQ(world->referencePixelsPerUnit, 100.f);
  scaler->SetDynamicPixelsPerUnit(4);
  scaler->SetReferencePixelsPerUnit(50);
  h.Step();
  EXPECT_EQ(world->scaleFactor, 4.f);
  EXPECT_EQ(world->referencePixelsPerUnit, 50.f);
  // The canvas is written only when the value changes, so an outside write stays.
  world->scaleFactor = 7;
  h.Step();
  EXPECT_EQ(world->scaleFactor, 7.f);

  // A canvas inside another is scaled with its root, not by its own scaler.
  Engine::Canvas* root = MakeCanvas(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
  Engine::Canvas* inner =
      MakeCanvas(Engine::Canvas::RenderMode::ScreenSpaceOverlay, root->transform());
  inner->gameObject()->AddComponent<DpCanvasScaler>();
  h.Step();
  // Its own scaler would have made this 3.
  EXPECT_EQ(inner->scaleFactor, 1.f);
  // Without a canvas it does nothing at all.
  Engine::GameObject::Create("Plain")->AddComponent<DpCanvasScaler>();
  h.Step();
}

TEST(Pulse, OneCycleASecondOfRealTimeWhateverTheGameSpeed) {
  Support::Harness h;
  // With game time halted, only real time can move the pulse.
  Engine::Time::SetTimeScale(0);
  auto* go = Engine::GameObject::Create("Pulse");
  go->AddComponent<PulseAnimationUI>();
  // A cycle is 60 frames: 15 reach halfway up at 1.05, 30 the peak at 1.1, and 60 are back at 1.
  h.Step(15);
  EXPECT_NEAR(go->transform()->LocalScale().x, 1.05f, 1e-4f);
  h.Step(15);
  EXPECT_NEAR(go->transform()->LocalScale().x, 1.1f, 1e-4f);
  EXPECT_NEAR(go->transform()->LocalScale().y, 1.1f, 1e-4f);
  EXPECT_EQ(go->transform()->LocalScale().z, 1.f);
  h.Step(30);
  EXPECT_NEAR(go->transform()->LocalScale().x, 1.f, 1e-4f);
  // The time scale is global and would stay at 0 for later tests.
  Engine::Time::SetTimeScale(1);
}

class Adjustments : public ::testing::Test {
 protected:
  Adjustments() { Engine::Prefs::SetStore(&store); }
  // Detaches the store before the member it points to is destroyed.
  ~Adjustments() override { Engine::Prefs::SetStore(nullptr); }
  Engine::MemoryStore store;
};

TEST_F(Adjustments, PlatformValuesApplyOnceWhenCreated) {
  Support::Harness h;
  auto* hidden = Engine::GameObject::Create("Hidden");
  hidden->AddComponent<PlatformActive>();  // not active on Android
  EXPECT_FALSE(hidden->ActiveSelf());

  // Authored values are read when the object is first activated.
  auto* shown = Engine::GameObject::Create("Shown");
  // On an active object the components would apply their defaults the moment they are added, as
  // with Hidden above.
  shown->SetActive(false);
  auto* active = shown->AddComponent<PlatformActive>();
  active->isActiveOnAndroid = true;
  active->isActiveOnIOS = false;
  auto* scale = shown->AddComponent<PlatformScale>();
  scale->androidScale = 2;
  scale->iOSScale = 3;
  shown->SetActive(true);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(shown->transform()->LocalScale(), (Vector3{2, 2, 2}));
  // Another frame must leave the scale alone; applying the factor again would give 4.
  h.Step();
  EXPECT_EQ(shown->transform()->LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(Adjustments, BigScreenPositionAndScale) {
  // 540 px are 14.3 cm at 96 dpi (big) and 5.4 cm at 254 dpi (not big).
  for (float dpi : {96.f, 254.f}) {
    SCOPED_TRACE(dpi);
    Support::Harness h(WithDpi(dpi));
    const bool big = Zorvan::GuitarGame::UI::ScreenClass::IsBigScreen();
    EXPECT_EQ(big, dpi == 96.f);
    auto* go = Engine::GameObject::Create("Panel");
    // Stays inactive until the position, scale and big-screen values are all set, since they are
    // read on activation.
    go->SetActive(false);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({10, 20});
    // Unequal axes show that the factor multiplies the authored scale: 1, 2, 1 times 1.5 is 1.5,
    // 3, 1.5.
    rect->SetLocalScale({1, 2, 1});
    go->AddComponent<BigScreenPositionUI>()->bigPosition = {-30, 40};
    go->AddComponent<BigScreenScaleUI>()->bigScreenScale = 1.5f;
    go->SetActive(true);
    EXPECT_EQ(rect->AnchoredPosition(), big ? Engine::Vector2(-30, 40) : Engine::Vector2(10, 20));
    EXPECT_EQ(rect->LocalScale(), big ? Vector3(1.5f, 3, 1.5f) : Vector3(1, 2, 1));
  }
}

}  // namespace
