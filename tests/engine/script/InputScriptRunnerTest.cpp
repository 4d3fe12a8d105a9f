// Input scripts at run time: each line at its time, its input through the platform event queue
// to the objects a player would touch there, and a tap that has nothing to touch stopping the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/InputScriptRunner.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UiFixture.h"
#include "sdl2/SdlRenderDevice.h"
#include "support/Harness.h"

namespace {

using Engine::InputScriptRunner;
constexpr int FIRST_POINTER = InputScriptRunner::POINTER_ID_BASE;

// A 540 x 960 screen with a button strip along the top and one along the bottom (window pixels
// 0..100 and 860..960 from the top), a strip left of the screen, an inactive one, a drag area
// behind them all, and a world box.
void BuildScreen() {
  UiTest::Log().clear();
  Engine::GameObject* canvas = UiTest::MakeCanvas();
  UiTest::Target("Area", canvas, {0, 0}, {540, 960})->AddComponent<UiTest::DragRecorder>();
  UiTest::Target("Top", canvas, {0, 860}, {540, 100})->AddComponent<UiTest::PressRecorder>();
  UiTest::Target("Bottom", canvas, {0, 0}, {540, 100})->AddComponent<UiTest::PressRecorder>();
  UiTest::Target("Away", canvas, {-300, 400}, {200, 100})->AddComponent<UiTest::PressRecorder>();
  UiTest::Target("Hidden", canvas, {0, 400}, {540, 100})->SetActive(false);
  // A world box at the screen's centre, behind the canvas's strips, under the main camera.
  auto* camera = Engine::GameObject::Create("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<Engine::Camera>();
  auto* pin = Engine::GameObject::Create("Pin");
  pin->AddComponent<Engine::BoxCollider2D>();
  pin->AddComponent<UiTest::PressRecorder>();
}

void Play(const std::string& text) {
  std::string error;
  std::optional<Engine::InputScript> script = Engine::InputScript::Parse(text, "s.input", error);
  ASSERT_TRUE(script) << error;
  InputScriptRunner::Get().Play(std::move(*script));
}

// Steps frames until the unscaled time reaches `seconds` or the run ends.
void RunUntil(Support::Harness& h, double seconds) {
  while (Engine::Time::UnscaledTime() < seconds - 1e-9 && !h.Runtime().QuitRequested()) h.Step();
}

bool Logged(const std::string& entry) {
  const auto& log = UiTest::Log();
  return std::find(log.begin(), log.end(), entry) != log.end();
}

class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override { BuildScreen(); }
  void RunUntil(double seconds) { ::RunUntil(h, seconds); }
  Support::Harness h;
};

TEST_F(ScriptRun, TapsReachTheObjectAtAPathOrAWindowPointAtTheirTime) {
  Engine::GameObject::Find("Canvas/Area")->GetComponent<Engine::UI::Image>()->raycastTarget = false;
  Play("0.5 tap Canvas/Bottom\n1 tapat 270 50\n1.5 tap Pin\n");
  RunUntil(0.45);
  EXPECT_TRUE(UiTest::Log().empty());
  RunUntil(0.6);
  const std::string first = "#" + std::to_string(FIRST_POINTER);
  EXPECT_TRUE(Logged("Bottom.down" + first));
  EXPECT_TRUE(Logged("Bottom.click" + first));
  EXPECT_FALSE(Logged("Top.click" + first));
  RunUntil(1.1);
  // Window points count from the top-left corner, y down: 50 px down is the top strip.
  EXPECT_TRUE(Logged("Top.click#" + std::to_string(FIRST_POINTER + 1)));
  // A world box through the camera that shows it.
  RunUntil(1.6);
  EXPECT_TRUE(Logged("Pin.click#" + std::to_string(FIRST_POINTER + 2)));
  EXPECT_FALSE(InputScriptRunner::Get().Failed());
  EXPECT_TRUE(InputScriptRunner::Get().Done());
}

TEST_F(ScriptRun, HoldsAndSwipesLastAsLongAsTheScriptSays) {
  Play("0.5 hold Canvas/Bottom 1\n0.5 swipe 270 700 270 300 0.25\n0.5 key Space\n");
  bool spaceSeen = false;
  while (Engine::Time::UnscaledTime() < 1.0) {
    h.Step();
    spaceSeen = spaceSeen || Engine::Input::GetKeyDown(Engine::Key::Space);
  }
  EXPECT_TRUE(spaceSeen);
  const Engine::PointerEventData* hold = Engine::EventSystem::Get().Pointer(FIRST_POINTER);
  ASSERT_NE(hold, nullptr);
  EXPECT_TRUE(hold->pressed);
  EXPECT_FALSE(InputScriptRunner::Get().Done());
  // The swipe ran its quarter second and ended as a drag, without a click.
  const std::string swipe = "#" + std::to_string(FIRST_POINTER + 1);
  EXPECT_TRUE(Logged("Area.beginDrag" + swipe));
  EXPECT_TRUE(Logged("Area.endDrag" + swipe));
  EXPECT_FALSE(Logged("Top.click" + swipe));
  RunUntil(1.6);
  EXPECT_FALSE(hold->pressed);
  EXPECT_TRUE(Logged("Bottom.up#" + std::to_string(FIRST_POINTER)));
  EXPECT_TRUE(InputScriptRunner::Get().Done());
}

TEST(ScriptRunStops, ATapWithNothingToTouchStopsTheRunNamingTheLineAndPath) {
  struct Case {
    const char* path;
    const char* why;
  };
  const Case cases[] = {
      {"Canvas/Nowhere", "does not exist"},
      {"Canvas/Hidden", "is inactive"},
      {"Canvas/Away", "is off screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Support::Harness h;
    BuildScreen();
    Play(std::string("# first line\n0.2 tap ") + c.path + "\n0.3 tap Canvas/Top\n");
    RunUntil(h, 1);
    const InputScriptRunner& runner = InputScriptRunner::Get();
    EXPECT_EQ(runner.Failure(), std::string("s.input:2: tap ") + c.path + ": the object " + c.why);
    EXPECT_TRUE(h.Runtime().QuitRequested());
    EXPECT_LT(Engine::Time::UnscaledTime(), 0.25);
    // Nothing after the failed line runs.
    EXPECT_TRUE(UiTest::Log().empty());
    EXPECT_EQ(runner.NextCommand(), nullptr);
  }
}

TEST(ScriptRunStops, QuitEndsTheRunAndPicturesAndDumpsAreWritten) {
  Support::TempDir out;
  {
    Support::Harness h;
    Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(540, 960));
    BuildScreen();
    Play("0.5 screenshot " + out.File("shot.png") + "\n0.5 dump " + out.File("screen.json") +
         "\n1 quit\n2 tap Canvas/Top\n");
    h.Runtime().Run(10);
    EXPECT_NEAR(Engine::Time::UnscaledTime(), 1.0, 1e-6);
    EXPECT_FALSE(InputScriptRunner::Get().Failed());
    EXPECT_NE(InputScriptRunner::Get().NextCommand(), nullptr);  // the tap after the quit
    Engine::Graphics::SetDevice(nullptr);
  }
  EXPECT_GT(std::filesystem::file_size(out.File("shot.png")), 0u);
  EXPECT_GT(std::filesystem::file_size(out.File("screen.json")), 0u);

  // A file that cannot be written stops the run like a missed tap.
  Support::Harness h;
  const std::string nowhere = out.File("no/such/folder/screen.json");
  Play("0.1 dump " + nowhere + "\n");
  h.Runtime().Run(1);
  EXPECT_EQ(InputScriptRunner::Get().Failure(),
            "s.input:1: dump " + nowhere + ": the file could not be written");
}

}  // namespace
