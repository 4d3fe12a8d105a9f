// Pointer routing: per-pointer press, hover and drag state, delivery up the tree, the drag
// threshold, the click rule, interface over world, keys and injected input.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/InputField.h"
#include "engine/InputInjection.h"
#include "engine/InputModule.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "support/Harness.h"

using Engine::PlatformEvent;
using Engine::Vector2;
using UiTest::Log;

namespace UiTest {
// Registration makes the recorders known by name, so scene text can ask for a PressRecorder
// component, as two tests below do. It stands inside UiTest because the macro is given the bare
// class name.
ENGINE_REGISTER_COMPONENT(PressRecorder);
ENGINE_REGISTER_COMPONENT(DragRecorder);
}  // namespace UiTest

namespace {

using Events = std::vector<std::string>;

class PointerRouting : public ::testing::Test {
 protected:
  // The log outlives a single test, so entries of an earlier one are dropped first. The harness
  // member h is already built when SetUp runs, so the canvas is made with the engine in place.
  void SetUp() override {
    Log().clear();
    canvas = UiTest::MakeCanvas();
  }
  // These three only queue an event; nothing is delivered until a frame is stepped. Several calls
  // before one Frame() are handled in that frame, in the order they were queued.
  void Down(int id, float x, float y) { h.Push(PlatformEvent::PointerDown(id, x, y)); }
  void Move(int id, float x, float y) { h.Push(PlatformEvent::PointerMove(id, x, y)); }
  void Up(int id, float x, float y) { h.Push(PlatformEvent::PointerUp(id, x, y)); }
  // Steps one frame and gives what was delivered in it.
  Events Frame() {
    Log().clear();
    h.Step();
    return Log();
  }

  Support::Harness h;
  Engine::GameObject* canvas = nullptr;
};

TEST_F(PointerRouting, TwoFingersOnTwoTargetsAtOnce) {
  UiTest::Target("A", canvas, {0, 0}, {100, 100})->AddComponent<UiTest::PressRecorder>();
  UiTest::Target("B", canvas, {200, 0}, {100, 100})->AddComponent<UiTest::PressRecorder>();

  Down(1, 50, 50);
  Down(2, 250, 50);
  // A finger has no hover before it touches, so each press first enters its target and then goes
  // down on it. The number after # is the pointer id.
  EXPECT_EQ(Frame(), (Events{"A.enter#1", "A.down#1", "B.enter#2", "B.down#2"}));
  EXPECT_EQ(Engine::EventSystem::Get().PressedPointerCount(), 2);

  // Lifting the second finger leaves the first one's press alone.
  Up(2, 250, 50);
  EXPECT_EQ(Frame(), (Events{"B.up#2", "B.click#2", "B.exit#2"}));
  Up(1, 50, 50);
  EXPECT_EQ(Frame(), (Events{"A.up#1", "A.click#1", "A.exit#1"}));
}

TEST_F(PointerRouting, SlideFromOneTargetToAnotherExitsTheFirstAndEntersTheSecond) {
  auto* lanes = UiTest::Box("Lanes", canvas, {0, 0}, {400, 100})->gameObject();
  UiTest::Target("Lane0", lanes, {0, 0}, {100, 100})->AddComponent<UiTest::PressRecorder>();
  UiTest::Target("Lane1", lanes, {100, 0}, {100, 100})->AddComponent<UiTest::PressRecorder>();
  // The parent records too: it is entered as an ancestor of whichever lane is under the finger,
  // but gets no down, because the nearer lane has already taken it.
  lanes->AddComponent<UiTest::PressRecorder>();

  Down(1, 50, 50);
  EXPECT_EQ(Frame(), (Events{"Lane0.enter#1", "Lanes.enter#1", "Lane0.down#1"}));
  // The common ancestor stays entered; only the lanes change.
  Move(1, 150, 50);
  EXPECT_EQ(Frame(), (Events{"Lane0.exit#1", "Lane1.enter#1"}));
  // Up goes to the press target (no click: released elsewhere); the exits come after it.
  Up(1, 150, 50);
  EXPECT_EQ(Frame(), (Events{"Lane0.up#1", "Lane1.exit#1", "Lanes.exit#1"}));
}

TEST_F(PointerRouting, EventsBubbleToTheNearestHandlingAncestor) {
  auto* lane = UiTest::Box("Lane", canvas, {0, 0}, {100, 300})->gameObject();
  lane->AddComponent<UiTest::PressRecorder>();
  // The hit lands on Button, which has no recorder, so the events climb to Lane. The click counts
  // as well, since press and release resolve to the same handler.
  UiTest::Target("Button", lane, {0, 0}, {100, 100});  // a picture without handlers

  Down(1, 50, 50);
  EXPECT_EQ(Frame(), (Events{"Lane.enter#1", "Lane.down#1"}));
  Up(1, 50, 50);
  EXPECT_EQ(Frame(), (Events{"Lane.up#1", "Lane.click#1", "Lane.exit#1"}));
}

TEST_F(PointerRouting, AClickNeedsNoDrag) {
  auto* button = UiTest::Target("Button", canvas, {0, 0}, {200, 200});
  button->AddComponent<UiTest::PressRecorder>();
  button->AddComponent<UiTest::DragRecorder>();
  float threshold = Engine::EventSystem::DragThresholdPixels();
  // 0.2 cm at 2.54 cm per inch and 96 dots per inch is about 7.56 px. The moves below are
  // therefore 6.8 px, which is no drag, and 8.3 px, which is one.
  ASSERT_NEAR(threshold, 0.2f / 2.54f * 96, 1e-4);  // no density reported: 96 dpi

  // Trembling below the threshold still clicks.
  Down(1, 50, 50);
  Move(1, 50 + threshold * 0.9f, 50);
  Up(1, 50 + threshold * 0.9f, 50);
  Events e = Frame();
  EXPECT_NE(std::find(e.begin(), e.end(), "Button.click#1"), e.end());
  EXPECT_EQ(std::find(e.begin(), e.end(), "Button.beginDrag#1"), e.end());

  // A drag on the same object is no click.
  Down(1, 50, 50);
  Move(1, 50 + threshold * 1.1f, 50);
  Up(1, 50 + threshold * 1.1f, 50);
  e = Frame();
  // Press and drag handlers sit on the same object here, so the up waits for the real release; it
  // still comes before endDrag, and the exit ends the list. One move past the threshold gives both
  // beginDrag and the first drag.
  EXPECT_EQ(e, (Events{"Button.enter#1", "Button.down#1", "Button.beginDrag#1", "Button.drag#1", "Button.up#1",
                       "Button.endDrag#1", "Button.exit#1"}));
}

TEST_F(PointerRouting, ADragOnAnAncestorReleasesThePressTarget) {
  auto* guitar = UiTest::Box("Guitar", canvas, {0, 0}, {400, 400})->gameObject();
  guitar->AddComponent<UiTest::DragRecorder>();
  UiTest::Target("Lane", guitar, {0, 0}, {100, 400})->AddComponent<UiTest::PressRecorder>();
  float threshold = Engine::EventSystem::DragThresholdPixels();

  Down(1, 50, 50);
  EXPECT_EQ(Frame(), (Events{"Lane.enter#1", "Lane.down#1"}));
  Move(1, 50, 50 + threshold * 0.5f);
  EXPECT_EQ(Frame(), Events{});  // a resting finger keeps its note
  Move(1, 50, 50 + threshold * 1.5f);
  // The drag handler is the guitar, not the pressed lane, so the lane is let go the moment the
  // drag starts: its up comes between beginDrag and the first drag. Without that up the lane would
  // count as pressed for the whole swipe.
  EXPECT_EQ(Frame(), (Events{"Guitar.beginDrag#1", "Lane.up#1", "Guitar.drag#1"}));
  Move(1, 50, 50 + threshold * 3);
  EXPECT_EQ(Frame(), (Events{"Guitar.drag#1"}));
  // The press target was already released: no second up, no click.
  Up(1, 50, 50 + threshold * 3);
  EXPECT_EQ(Frame(), (Events{"Guitar.endDrag#1", "Lane.exit#1"}));
}

TEST(PointerRoutingDensity, TheDragThresholdScalesWithTheScreenDensity) {
  // This is not a fixture test: the density has to be in the config before the harness is built,
  // and the fixture builds its own with defaults. The log is therefore cleared by hand.
  Engine::EngineConfig config;
  config.screenDpi = 480;
  Support::Harness h(config);
  // 0.2 / 2.54 × 480 is about 37.8 px, five times the 96 dpi figure. The 20 px move below stays
  // under it, so only enter and down appear.
  EXPECT_NEAR(Engine::EventSystem::DragThresholdPixels(), 0.2f / 2.54f * 480, 1e-3);
  Log().clear();
  auto* canvas = UiTest::MakeCanvas();
  auto* guitar = UiTest::Box("Guitar", canvas, {0, 0}, {400, 400})->gameObject();
  guitar->AddComponent<UiTest::DragRecorder>();
  UiTest::Target("Lane", guitar, {0, 0}, {100, 400})->AddComponent<UiTest::PressRecorder>();
  // 20 px would be a drag at 96 dpi but is only 0.1 cm here.
  h.Push(PlatformEvent::PointerDown(1, 50, 50));
  h.Push(PlatformEvent::PointerMove(1, 50, 70));
  h.Step();
  EXPECT_EQ(Log(), (Events{"Lane.enter#1", "Lane.down#1"}));
}

TEST_F(PointerRouting, FingersWithEverNewIdsDoNotPileUp) {
  UiTest::Target("A", canvas, {0, 0}, {100, 100})->AddComponent<UiTest::PressRecorder>();
  auto& es = Engine::EventSystem::Get();
  for (int id = 1; id <= 500; ++id) {
    Down(id, 50, 50);
    Up(id, 50, 50);
    if (id % 10 == 0) Frame();
  }
  Down(9999, 50, 50);  // one finger still down
  Frame();
  EXPECT_NE(es.Pointer(9999), nullptr);
  EXPECT_TRUE(es.Pointer(9999)->pressed);
  int known = 0;
  for (int id = 1; id <= 500; ++id) known += es.Pointer(id) ? 1 : 0;
  // 64 is an upper bound for how many of the 500 lifted fingers may still be remembered, not the
  // exact number. A pointer that has been dropped reads as null, while the one still held must be
  // kept.
  EXPECT_LE(known, 64);
}

TEST_F(PointerRouting, TheMouseHoversWithoutAPressAndStaysEnteredAfterRelease) {
  UiTest::Target("A", canvas, {0, 0}, {100, 100})->AddComponent<UiTest::PressRecorder>();
  Move(0, 50, 50);
  EXPECT_EQ(Frame(), (Events{"A.enter#0"}));
  Down(0, 50, 50);
  Up(0, 50, 50);
  // There is no second enter on the press and no exit on the release, unlike with a finger: the
  // mouse is still over A. The exit comes when it moves to x = 150, beyond A's right edge at 100.
  EXPECT_EQ(Frame(), (Events{"A.down#0", "A.up#0", "A.click#0"}));
  Move(0, 150, 50);
  EXPECT_EQ(Frame(), (Events{"A.exit#0"}));
}

TEST_F(PointerRouting, TheTopmostGraphicTakesThePressAndHiddenOrNonTargetGraphicsDoNot) {
  UiTest::Target("Back", canvas, {0, 0}, {200, 200})->AddComponent<UiTest::PressRecorder>();
  auto* front = UiTest::Target("Front", canvas, {0, 0}, {100, 100});
  front->AddComponent<UiTest::PressRecorder>();
  auto* other = UiTest::MakeCanvas("Over");
  other->GetComponent<Engine::Canvas>()->sortingOrder = 5;
  auto* over = UiTest::Target("Over", other, {0, 0}, {50, 50});
  over->AddComponent<UiTest::PressRecorder>();
  // A canvas with a lower order is behind, whatever its place in the tree.
  other->GetComponent<Engine::Canvas>()->sortingOrder = -1;
  auto& es = Engine::EventSystem::Get();
  // No frame is stepped in this test, so the layouts are solved by hand before the first Raycast.
  // The later changes of sorting order, raycastTarget and active state are seen by the next
  // Raycast without another solve.
  es.SolveLayouts();
  EXPECT_EQ(es.Raycast({25, 25}), front);
  other->GetComponent<Engine::Canvas>()->sortingOrder = 5;
  EXPECT_EQ(es.Raycast({25, 25}), over);
  over->GetComponent<Engine::UI::Image>()->raycastTarget = false;
  EXPECT_EQ(es.Raycast({25, 25}), front);
  front->SetActive(false);
  EXPECT_EQ(es.Raycast({25, 25})->name(), "Back");
  EXPECT_EQ(es.Raycast({300, 300}), nullptr);
}

TEST_F(PointerRouting, InterfaceInFrontBlocksAColliderBehindIt) {
  auto* camGo = Engine::GameObject::Create("MainCamera");
  auto* cam = camGo->AddComponent<Engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 4.8f;  // 100 px per unit on a 960 px high screen
  camGo->transform()->SetPosition({0, 0, -10});
  auto* world = Engine::GameObject::Create("Lane");
  world->AddComponent<Engine::BoxCollider2D>()->size = {2, 2};
  world->AddComponent<UiTest::PressRecorder>();
  // The lane covers pixels 170..370 × 380..580; a panel covers its left half.
  auto* panel = UiTest::Target("Panel", canvas, {100, 300}, {170, 400});
  panel->AddComponent<UiTest::PressRecorder>();

  Down(1, 200, 480);
  Up(1, 200, 480);
  EXPECT_EQ(Frame(), (Events{"Panel.enter#1", "Panel.down#1", "Panel.up#1", "Panel.click#1", "Panel.exit#1"}));
  Down(2, 320, 480);
  Up(2, 320, 480);
  EXPECT_EQ(Frame(), (Events{"Lane.enter#2", "Lane.down#2", "Lane.up#2", "Lane.click#2", "Lane.exit#2"}));
  // A picture that takes no pointer events lets them through.
  panel->GetComponent<Engine::UI::Image>()->raycastTarget = false;
  Down(1, 200, 480);
  EXPECT_EQ(Frame(), (Events{"Lane.enter#1", "Lane.down#1"}));
}

TEST(PointerRoutingStart, AnInputModuleStartsRoutingInASceneOfPlainColliders) {
  Support::Harness h;
  Log().clear();
  h.LoadScene(R"(<scene>
    <object name="MainCamera" position="0 0 -10"><component type="Camera"><isMain>true</isMain></component></object>
    <object name="Lane"><component type="BoxCollider2D"/><component type="PressRecorder"/></object>
  </scene>)");
  h.Push(PlatformEvent::PointerDown(1, 270, 480));
  h.Step();
  EXPECT_EQ(Log(), Events{});  // nothing has started the routing yet
  // The unrouted finger is lifted before the module arrives, so the next down is a new press and
  // not a repeat of one already held.
  h.Push(PlatformEvent::PointerUp(1, 270, 480));
  h.Step();
  Engine::GameObject::Create("EventSystem")->AddComponent<Engine::InputModule>();
  h.Push(PlatformEvent::PointerDown(1, 270, 480));
  h.Step();
  EXPECT_EQ(Log(), (Events{"Lane.enter#1", "Lane.down#1"}));
}

TEST_F(PointerRouting, ColliderPickingWorksThroughAPerspectiveCamera) {
  auto* camGo = Engine::GameObject::Create("MainCamera");
  auto* cam = camGo->AddComponent<Engine::Camera>();
  cam->orthographic = false;
  cam->fieldOfView = 60;
  camGo->transform()->SetPosition({0, 0, -10});
  auto* near = Engine::GameObject::Create("Near");
  near->AddComponent<Engine::BoxCollider2D>()->size = {1, 1};
  near->AddComponent<UiTest::PressRecorder>();
  auto* far = Engine::GameObject::Create("Far");
  far->transform()->SetPosition({0, 0, 10});
  far->AddComponent<Engine::BoxCollider2D>()->size = {10, 10};
  far->AddComponent<UiTest::PressRecorder>();
  auto centre = Engine::InputInjection::ScreenCenterOf(near);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 270, 0.5);
  EXPECT_NEAR(centre->y, 480, 0.5);
  // The nearer box is in front; beside it the farther one is hit.
  EXPECT_EQ(Engine::EventSystem::Get().Raycast(*centre), near);
  // With a vertical field of 60 degrees, half the screen is 5.77 units at distance 10, about 83 px
  // per unit. 120 px is 1.44 units at the near box, past its half width of 0.5, and 2.89 units at
  // twice the distance, within the far box's half width of 5.
  EXPECT_EQ(Engine::EventSystem::Get().Raycast({*centre + Vector2{120, 0}}), far);
}

TEST_F(PointerRouting, AnInnerBoxOnTheSamePlaneTakesThePressAndItsAncestorTheDrag) {
  auto* camGo = Engine::GameObject::Create("MainCamera");
  camGo->AddComponent<Engine::Camera>()->orthographicSize = 4.8f;
  camGo->transform()->SetPosition({0, 0, -10});
  // The guitar's swipe box covers the whole neck; the lane's button box is inside it.
  auto* guitar = Engine::GameObject::Create("Guitar");
  guitar->AddComponent<Engine::BoxCollider2D>()->size = {4, 8};
  guitar->AddComponent<UiTest::DragRecorder>();
  auto* lane = Engine::GameObject::Create("Lane", guitar->transform());
  lane->AddComponent<UiTest::PressRecorder>();
  auto* button = Engine::GameObject::Create("Button", lane->transform());
  // The three objects lie at the origin, so the ray meets both boxes at the same distance and
  // depth cannot decide; the box deeper in the tree has to win. The lane has no box of its own and
  // is reached by climbing from Button.
  button->AddComponent<Engine::BoxCollider2D>()->size = {1, 8};
  float threshold = Engine::EventSystem::DragThresholdPixels();

  Down(1, 270, 480);
  EXPECT_EQ(Frame(), (Events{"Lane.enter#1", "Lane.down#1"}));
  Move(1, 270 + threshold * 2, 480);
  EXPECT_EQ(Frame(), (Events{"Guitar.beginDrag#1", "Lane.up#1", "Guitar.drag#1"}));
  // Beside the lane only the guitar's box is hit: nothing handles a press there.
  Down(2, 400, 480);
  EXPECT_EQ(Frame(), Events{});
}

TEST_F(PointerRouting, KeysGoInOrderToTheirFollowersButPressesGoToAFieldBeingEdited) {
  Events keys;
  Engine::Subscription s = Engine::EventSystem::Get().OnKey.Add(
      [&keys](Engine::Key key, bool pressed) { keys.push_back((pressed ? "+" : "-") + Engine::Input::KeyName(key)); });
  h.Push(PlatformEvent::KeyDown(Engine::Key::D));
  h.Push(PlatformEvent::KeyDown(Engine::Key::Space));
  h.Push(PlatformEvent::KeyUp(Engine::Key::D));
  h.Step();
  EXPECT_EQ(keys, (Events{"+D", "+Space", "-D"}));

  auto* go = UiTest::Target("Field", canvas, {0, 0}, {200, 40});
  go->AddComponent<Engine::UI::InputField>();
  Engine::InputInjection::Tap(go);
  // A tap takes two frames, down in the first and up in the second; only then is the field being
  // edited.
  h.Step(2);
  keys.clear();
  h.Push(PlatformEvent::KeyDown(Engine::Key::J));
  h.Push(PlatformEvent::KeyUp(Engine::Key::J));
  h.Step();
  // The field takes the press of J, but the release still reaches the followers, so one that saw a
  // key go down before the editing began is also told when it comes up.
  EXPECT_EQ(keys, Events{"-J"});
  // The handler holds a reference to the local list keys, so it is removed before the test ends;
  // left in place, it could write to a list that no longer exists.
  Engine::EventSystem::Get().OnKey.Remove(s);
}

TEST(KeyNames, ReadAsSettingsAndScriptsWriteThem) {
  const std::pair<const char*, Engine::Key> named[] = {
      {"D", Engine::Key::D}, {"7", Engine::Key::Digit7}, {"Space", Engine::Key::Space},
      {"Down", Engine::Key::Down}, {"Escape", Engine::Key::Escape}};
  for (const auto& [name, key] : named) {
    EXPECT_EQ(Engine::Input::KeyFromName(name), key) << name;
    EXPECT_EQ(Engine::Input::KeyName(key), name);
  }
  EXPECT_EQ(Engine::Input::KeyFromName("d"), Engine::Key::D);
  // A single letter may be lower case, but longer names must match exactly: "d" is D, while
  // "space" is no key. A failed lookup gives an empty result rather than Key::Unknown, which
  // KeyName can still print.
  for (const char* other : {"", "Ö", "DD", "space", "F1"}) EXPECT_FALSE(Engine::Input::KeyFromName(other)) << other;
  EXPECT_EQ(Engine::Input::KeyName(Engine::Key::Unknown), "Unknown");
}

TEST_F(PointerRouting, InjectedTapsAndSwipesGoThroughTheQueue) {
  auto* guitar = UiTest::Box("Guitar", canvas, {0, 0}, {400, 400})->gameObject();
  guitar->AddComponent<UiTest::DragRecorder>();
  auto* lane = UiTest::Target("Lane", guitar, {0, 0}, {100, 400});
  lane->AddComponent<UiTest::PressRecorder>();

  ASSERT_TRUE(Engine::InputInjection::Tap(lane));
  EXPECT_EQ(Log(), Events{});  // nothing is delivered outside the frame
  EXPECT_EQ(Frame(), (Events{"Lane.enter#1", "Lane.down#1"}));
  EXPECT_EQ(Frame(), (Events{"Lane.up#1", "Lane.click#1", "Lane.exit#1"}));
  EXPECT_TRUE(Engine::InputInjection::Idle());

  // The swipe runs 300 px as pointer 3, from the lane (x from 0 to 100) to a point that only the
  // guitar covers. That is far past the threshold, so the guitar takes the drag and the lane gets
  // its up but no click.
  Engine::InputInjection::Swipe({50, 50}, {350, 50}, 0.25f, 3);
  Log().clear();
  int frames = 0;
  // The limit of 100 frames keeps a swipe that never finishes from hanging the test; the frame
  // count below then fails.
  while (!Engine::InputInjection::Idle() && frames < 100) {
    h.Step();
    ++frames;
  }
  h.Step();
  EXPECT_EQ(frames, 16);  // down, then 15 frames of 1/60 s
  Events e = Log();
  ASSERT_GE(e.size(), 6u);
  EXPECT_EQ(e[1], "Lane.down#3");
  EXPECT_NE(std::find(e.begin(), e.end(), "Guitar.beginDrag#3"), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), "Lane.up#3"), e.end());
  EXPECT_EQ(std::find(e.begin(), e.end(), "Lane.click#3"), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), "Guitar.endDrag#3"), e.end());

  Engine::InputInjection::BackKey();
  h.Step();
  // The back key is Escape held for one frame: down in the first, up in the second, and the up
  // mark is gone in the third.
  EXPECT_TRUE(Engine::Input::GetKey(Engine::Key::Escape));
  EXPECT_FALSE(Engine::Input::GetKeyUp(Engine::Key::Escape));
  h.Step();
  EXPECT_TRUE(Engine::Input::GetKeyUp(Engine::Key::Escape));
  h.Step();
  EXPECT_FALSE(Engine::Input::GetKeyUp(Engine::Key::Escape));
}

}  // namespace

namespace {

TEST(PointerRoutingScenes, ASceneChangeDropsTheOldCanvasesAndAPressHeldAcrossIt) {
  Support::Harness h;
  Log().clear();
  const char* menu = R"(<scene><object name="Canvas"><component type="RectTransform"/><component type="Canvas"/>
    <object name="Play"><component type="RectTransform"><sizeDelta>200 200</sizeDelta></component>
      <component type="Image"/><component type="PressRecorder"/></object></object></scene>)";
  h.Assets().Write("Scenes/Menu.scene.xml", menu);
  h.Assets().Write("Scenes/Empty.scene.xml", "<scene/>");
  h.LoadScene(menu, "Menu");
  h.Push(PlatformEvent::PointerDown(1, 270, 480));
  h.Step();
  EXPECT_EQ(Log(), (Events{"Play.enter#1", "Play.down#1"}));
  // The finger is still down on Play when its scene goes. The change is done by the end of the
  // next step, so the old canvas must then be gone from the root list and from picking.
  Engine::SceneManager::LoadScene("Empty");
  h.Step();
  auto& es = Engine::EventSystem::Get();
  EXPECT_TRUE(es.RootCanvasesInOrder().empty());
  EXPECT_EQ(es.Raycast({270, 480}), nullptr);
  // The finger lifted over the new scene: its press target is gone, nothing is delivered.
  Log().clear();
  h.Push(PlatformEvent::PointerUp(1, 270, 480));
  h.Step();
  EXPECT_EQ(Log(), Events{});
  // The pointer's record outlives the scene, but its press must be over, or the finger would go on
  // counting as held.
  EXPECT_FALSE(es.Pointer(1)->pressed);
}

}  // namespace
