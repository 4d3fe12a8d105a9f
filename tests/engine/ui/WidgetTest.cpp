// Widgets: toggles notify only on change, buttons click while interactable and tint by state,
// input fields edit through text events, images fill as asked.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/InputInjection.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/TypeRegistry.h"
#include "engine/UiDrawList.h"
#include "engine/Graphics.h"
#include "sdl2/SdlRenderDevice.h"
#include "support/Harness.h"

using Engine::Value;
using Engine::Vector2;
using namespace Engine::UI;

namespace {

// Drives interface widgets through simulated input and checks the state, colours, geometry and
// pixels that result. Most tests start a harness, build a canvas with boxes from the fixture,
// queue input and then step frames so that the event system delivers it; the fill and native size
// tests call the image directly instead. One test loads its objects from scene markup, where calls
// reach a component by type and method name and leave their trace in the two globals here. The
// tests that read pixels install an offscreen device before the first step and remove it at the
// end.
int calls = 0;
// Receives the argument of each "Changed" call in order, so a test can check both the number of
// notifications and the values they carried.
std::vector<bool> toggled;

// The target of the scene's authored calls. It keeps no state of its own: its operations write to
// the file's globals, so a test can read the outcome without finding the component.
class ClickCounter : public Engine::Component {
 public:
  // The strings given here are the names that the markup's method attributes use, so renaming one
  // means changing the scene text too. "Changed" declares a bool parameter to take the toggle's
  // new value, while "Count" takes nothing, as a click carries no value.
  void Reflect(Engine::Reflector& r) override {
    r.Method("Count", [] { ++calls; });
    r.Method<bool>("Changed", [](bool v) { toggled.push_back(v); });
  }
};
// Makes the type creatable from markup by its name, which the scene below needs for its
// type="ClickCounter" component.
ENGINE_REGISTER_COMPONENT(ClickCounter);

TEST(Widgets, AToggleNotifiesOnlyOnChange) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  auto* go = UiTest::Target("Toggle", canvas, {0, 0}, {100, 100});
  // The check mark is a child lying inside the toggle's own box, so its image can be hidden
  // without touching the toggle's background.
  auto* check = UiTest::Target("Check", go, {10, 10}, {20, 20})->GetComponent<Image>();
  auto* toggle = go->AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&seen](const Value& v) { seen.push_back(std::get<bool>(v)); });

  ASSERT_TRUE(toggle->IsOn());
  // The toggle starts on, so this sets the value it already has and must stay silent.
  toggle->SetIsOn(true);  // no change
  EXPECT_TRUE(seen.empty());
  toggle->SetIsOn(false);
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_EQ(check->tint.a, 0.f);  // the check mark hides
  // Changes the state and the check mark but skips the listeners, which is why the list still
  // holds one entry afterwards.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(check->tint.a, 1.f);
  EXPECT_EQ(seen.size(), 1u);

  // A click flips it and notifies; a non-interactable toggle ignores clicks.
  Engine::InputInjection::Tap(go);
  h.Step(2);
  EXPECT_FALSE(toggle->IsOn());
  // The first false came from SetIsOn and the second from the tap. The silent switch back to on
  // lies between them and left no entry, so two equal values in a row are right here.
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
  toggle->SetInteractable(false);
  Engine::InputInjection::Tap(go);
  h.Step(2);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Widgets, AuthoredButtonAndToggleCallsReachTheirOperations) {
  Support::Harness h;
  // The globals outlive a single test, so both are reset before the scene can add to them.
  calls = 0;
  toggled.clear();
  h.LoadScene(R"(<scene>
    <object name="Logic"><component type="ClickCounter"/></object>
    <object name="Canvas">
      <component type="RectTransform"/><component type="Canvas"/>
      <object name="Play">
        <component type="RectTransform"><sizeDelta>100 50</sizeDelta></component>
        <component type="Image"/>
        <component type="Button"><onClick><call target="Logic" component="ClickCounter" method="Count"/></onClick></component>
      </object>
      <object name="Sound">
        <component type="RectTransform"><anchoredPosition>0 100</anchoredPosition><sizeDelta>100 50</sizeDelta></component>
        <component type="Image"/>
        <component type="Toggle"><isOn>false</isOn>
          <onValueChanged><call target="Logic" component="ClickCounter" method="Changed"/></onValueChanged></component>
      </object>
    </object>
  </scene>)");
  // The first step runs before any tap, so the loaded objects have been through a frame when input
  // arrives. The two boxes are 50 high and their positions differ by 100 vertically, so a tap on
  // one cannot land on the other.
  h.Step();
  Engine::InputInjection::Tap(h.Find("Canvas/Play"));
  h.Step(2);
  EXPECT_EQ(calls, 1);
  Engine::InputInjection::Tap(h.Find("Canvas/Sound"));
  h.Step(2);
  // The scene authors the toggle as off, so a single tap turns it on and passes true.
  EXPECT_EQ(toggled, std::vector<bool>{true});

  auto* button = h.Find("Canvas/Play")->GetComponent<Button>();
  button->SetInteractable(false);
  Engine::InputInjection::Tap(h.Find("Canvas/Play"));
  h.Step(2);
  // Calling Press directly bypasses pointer input, so the unchanged count shows that the button
  // itself refuses while it is not interactable, not just the tap's path to it.
  button->Press();
  EXPECT_EQ(calls, 1);
}

TEST(Widgets, AButtonTintsItsGraphicByState) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  auto* go = UiTest::Target("Button", canvas, {0, 0}, {100, 100});
  auto* button = go->AddComponent<Button>();
  // With no fade the state colour applies at once, so the checks below can compare exact colours
  // after a single step.
  button->colors.fadeDuration = 0;
  auto* image = go->GetComponent<Image>();
  image->color = {1, 0, 0, 1};
  h.Push(Engine::PlatformEvent::PointerDown(1, 50, 50));
  h.Step();
  // The state colour goes to tint, a field apart from color, so a state change never overwrites
  // what the author chose.
  EXPECT_EQ(image->tint, button->colors.pressedColor);
  EXPECT_EQ(image->color, (Engine::Color{1, 0, 0, 1}));  // the authored colour is kept
  h.Push(Engine::PlatformEvent::PointerUp(1, 50, 50));
  h.Step();
  EXPECT_EQ(image->tint, button->colors.normalColor);
  button->SetInteractable(false);
  // No step comes between the call and this check: without a fade, the change of interactability
  // alone updates the tint.
  EXPECT_EQ(image->tint, button->colors.disabledColor);
  // With a fade, the tint reaches the state colour after the fade's unscaled time.
  button->colors.fadeDuration = 0.1f;
  button->SetInteractable(true);
  h.Step();
  // One step must be shorter than the 0.1 s fade and seven steps together must cover it, so
  // changing the harness's step time can break this pair of checks.
  EXPECT_NE(image->tint, button->colors.normalColor);
  h.Step(6);
  EXPECT_EQ(image->tint, button->colors.normalColor);
}

TEST(Widgets, AnInputFieldEditsThroughTextEvents) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  auto* go = UiTest::Target("Field", canvas, {0, 0}, {200, 40});
  auto* label = UiTest::Box("Text", go, {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
  auto* field = go->AddComponent<InputField>();
  field->textComponent = label;
  // Set before any text arrives, because the type and the limit below filter what is accepted,
  // both from SetText and from typing.
  field->contentType = InputField::ContentType::DecimalNumber;
  field->characterLimit = 5;
  std::string ended;
  field->onEndEdit.AddListener([&ended](const Value& v) { ended = std::get<std::string>(v); });

  field->SetText("1.5x");
  // SetText filters as typing does: the x is not part of a decimal number and is dropped, while
  // the rest is kept.
  EXPECT_EQ(field->GetText(), "1.5");
  Engine::InputInjection::Text("9");  // not selected: ignored
  h.Step();
  EXPECT_EQ(field->GetText(), "1.5");

  Engine::InputInjection::Tap(go);
  h.Step(2);
  ASSERT_TRUE(field->IsFocused());
  Engine::InputInjection::Text("2.a34");  // a second point and a letter are dropped; limit 5
  h.Step();
  // Typing continues after the existing "1.5": 2 gives "1.52", the point and the letter are
  // dropped, 3 gives "1.523", and 4 would be a sixth character, so it is refused.
  EXPECT_EQ(field->GetText(), "1.523");
  EXPECT_EQ(label->text, "1.523");
  Engine::InputInjection::KeyPress(Engine::Key::Backspace);
  h.Step(2);
  EXPECT_EQ(field->GetText(), "1.52");
  // Editing keys do not reach the lanes while the field is selected, and Return ends the edit.
  Engine::InputInjection::KeyPress(Engine::Key::Return);
  h.Step(2);
  EXPECT_FALSE(field->IsFocused());
  // The listener gets the final text, after the backspace removed the 3.
  EXPECT_EQ(ended, "1.52");
}

// Area of the triangles of a populated image.
float Area(const Engine::UiDrawList& list) {
  // Sums half the absolute cross product of two edges of each triangle. Taking the absolute value
  // makes the winding irrelevant, but overlapping triangles would count twice. An empty list gives
  // 0.
  float area = 0;
  for (const auto& b : list.batches) {
    // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap round to a huge
    // number for an empty batch.
    for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
      auto p = b.vertices[b.indices[i]].position, q = b.vertices[b.indices[i + 1]].position,
           r = b.vertices[b.indices[i + 2]].position;
      area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
  }
  return area;
}

TEST(Widgets, FilledImagesCoverTheirFillAmount) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  auto* rt = UiTest::Box("Bar", canvas, {0, 0}, {200, 100});
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->type = Image::Type::Filled;
  Engine::UiDrawList list;
  // Clearing first keeps the triangles of an earlier fill out of the area and out of the vertices
  // checked by index.
  auto build = [&] {
    list.Clear();
    image->Populate(list);
  };

  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillAmount = 0.25f;
  build();
  // A quarter of the 200 by 100 bar is 50 by 100, which is 5000. The uv stops at 0.25 as well, so
  // the picture is cut off rather than squeezed.
  EXPECT_FLOAT_EQ(Area(list), 5000);
  EXPECT_FLOAT_EQ(list.batches[0].vertices[2].position.x, 50);
  EXPECT_FLOAT_EQ(list.batches[0].vertices[2].uv.x, 0.25f);
  image->fillOrigin = 1;  // from the right
  build();
  // Filling from the right leaves the left edge at 200 - 50 = 150.
  EXPECT_FLOAT_EQ(list.batches[0].vertices[0].position.x, 150);

  // Radial: the swept angle is the amount of a turn, clockwise from the origin; the area is
  // that share of the picture at every eighth (the corners' angles in its square).
  image->fillMethod = Image::FillMethod::Radial360;
  // Start directions in degrees, counter-clockwise from the positive x axis and indexed by
  // fillOrigin: bottom, right, top, left.
  const float START[] = {-90, 0, 90, 180};
  for (int origin = 0; origin < 4; ++origin) {
    for (float amount : {0.f, 0.1f, 0.125f, 0.3f, 0.5f, 0.77f, 0.875f, 1.f}) {
      image->fillOrigin = origin;
      image->fillAmount = amount;
      build();
      float eighths = amount * 8;
      // Area is proportional to the angle only at multiples of an eighth, where the edge meets a
      // corner or the middle of a side. For 0.125 from the bottom, the triangle (100,50), (100,0),
      // (0,0) has area 2500, an eighth of 20000. Amounts such as 0.3 are checked by angle alone.
      if (std::fabs(eighths - std::round(eighths)) < 1e-4f) {
        EXPECT_NEAR(Area(list), 20000 * amount, 0.5f);
      }
      // An empty or a full fill has no moving edge whose angle could be measured.
      if (amount <= 0 || amount >= 1) continue;
      const auto& last = list.batches[0].vertices.back().position;
      // Back to the picture's normalised square around its centre (100, 50).
      float angle = std::atan2((last.y - 50) / 50, (last.x - 100) / 100) * 180 / 3.14159265f;
      // Clockwise means a falling angle: origin 0 with amount 0.125 gives -90 - 45 = -135, the
      // direction of the lower-left corner.
      float expected = START[origin] - amount * 360;
      // atan2 stays within half a turn of zero while expected can run further, so the difference
      // is wrapped. For origin 0 and amount 0.875, expected is -405 and the angle -45, which are
      // the same direction.
      float diff = std::remainder(angle - expected, 360.f);
      EXPECT_NEAR(diff, 0, 0.01f) << origin << " " << amount;
    }
  }
  // A quarter from the bottom, clockwise: the lower-left quarter of the picture.
  image->fillOrigin = 0;
  image->fillAmount = 0.25f;
  build();
  for (const auto& v : list.batches[0].vertices) {
    EXPECT_LE(v.position.x, 100.01f);
    EXPECT_LE(v.position.y, 50.01f);
  }
  // The same quarter swept the other way from the bottom lies to the right of the centre, so no
  // vertex may have x below 100.
  image->fillClockwise = false;
  build();
  for (const auto& v : list.batches[0].vertices) EXPECT_GE(v.position.x, 99.99f);
}

TEST(Widgets, NativeSizeFollowsTheSpriteAndTheCanvasReference) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  auto* rt = UiTest::Box("Icon", canvas, {0, 0}, {10, 10});
  auto* image = rt->gameObject()->AddComponent<Image>();
  // Four bytes for each of the 64 by 32 pixels, all 255.
  auto texture = Engine::Texture::Create(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
  image->sprite = Engine::Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100);
  image->SetNativeSize();
  // At 100 pixels per unit, the sprite matches the canvas's initial reference, so one pixel
  // becomes one unit.
  EXPECT_EQ(rt->Size(), (Vector2{64, 32}));
  image->sprite = Engine::Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 200);
  canvas->GetComponent<Engine::Canvas>()->referencePixelsPerUnit = 100;
  image->SetNativeSize();
  // Twice the sprite density halves the size: 64 * 100 / 200 = 32 and 32 * 100 / 200 = 16.
  EXPECT_EQ(rt->Size(), (Vector2{32, 16}));
}

}  // namespace

namespace {

TEST(WidgetDrawing, ImagesDrawTheirSpriteUprightAndOnlyTheFilledPart) {
  Support::Harness h;
  // The size chosen here is repeated as 959 and 540 in the pixel lookup below, so they must change
  // together.
  Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(540, 960));
  auto* canvas = UiTest::MakeCanvas();
  // A 2 × 2 picture: red top row, blue bottom row (rows are stored from the top).
  std::vector<std::uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  auto sprite = Engine::Sprite::Create(Engine::Texture::Create(2, 2, px), {0, 0, 2, 2});
  auto* whole = UiTest::Box("Whole", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<Image>();
  whole->sprite = sprite;
  auto* radial = UiTest::Box("Radial", canvas, {200, 0}, {100, 100})->gameObject()->AddComponent<Image>();
  radial->sprite = sprite;
  radial->type = Image::Type::Filled;
  radial->fillAmount = 0.25f;  // from the bottom, clockwise: the lower-left quarter
  h.Step();
  auto frame = Engine::Graphics::Device()->ReadPixels();
  ASSERT_TRUE(frame);
  auto at = [&](int x, int yUp) {
    // Rows are stored from the top while the tests count y upwards, hence 959 - yUp. For (50, 80)
    // that is row 879, and each pixel takes four bytes, of which alpha is left out.
    const std::uint8_t* p = &frame->rgba[(static_cast<size_t>(959 - yUp) * 540 + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255};
  // The colours meet at y 50, and the samples at 80 and 20 keep well away from that border, where
  // scaling a 2 by 2 picture could blend them.
  EXPECT_EQ(at(50, 80), red);
  EXPECT_EQ(at(50, 20), blue);
  EXPECT_EQ(at(220, 20), blue);   // inside the filled quarter
  EXPECT_NE(at(280, 20), blue);   // lower-right: not yet filled
  EXPECT_NE(at(220, 80), red);    // upper-left: not yet filled
  // Leaves no device installed for the tests that run after this one.
  Engine::Graphics::SetDevice(nullptr);
}

}  // namespace

namespace {

TEST(WidgetScroll, AScrollViewMovesItsContentWithinRangeAndClipsIt) {
  Support::Harness h;
  Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(540, 960));
  auto* canvas = UiTest::MakeCanvas();
  auto* view = UiTest::Target("View", canvas, {100, 100}, {100, 100});
  view->GetComponent<Image>()->color = {0, 0, 0, 0.01f};
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  auto* content = UiTest::Box("Content", view, {0, 0}, {100, 300});
  // Anchors and pivot move to the top-left corner, so position (0, 0) means that the content's top
  // edge meets the view's. The remaining 200 of its 300 units hang below the view.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({0, 1});
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  scroll->content = content;
  auto* item = UiTest::Target("Item", content->gameObject(), {0, 0}, {100, 300});
  item->GetComponent<Image>()->color = {0, 1, 0, 1};

  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);  // the top shows
  scroll->SetVerticalNormalizedPosition(0);
  // Corner 0 is the lower left. The view's bottom edge is at y 100, so at position 0 the content
  // spans 100 to 400.
  EXPECT_NEAR(content->GetWorldCorners()[0].y, 100, 1e-3);  // the bottom edges meet
  scroll->SetVerticalNormalizedPosition(1);

  // A drag of 50 px upwards scrolls a quarter of the hidden 200 units.
  h.Push(Engine::PlatformEvent::PointerDown(1, 150, 120));
  h.Push(Engine::PlatformEvent::PointerMove(1, 150, 145));
  // The pointer rises from 120 to 170, and 50 / 200 takes the position from 1 to 0.75. The whole
  // distance from the press counts, including the part moved before a drag is recognised.
  h.Push(Engine::PlatformEvent::PointerMove(1, 150, 170));
  h.Push(Engine::PlatformEvent::PointerUp(1, 150, 170));
  h.Step();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-3);
  // Dragging far beyond the end stops at the end.
  h.Push(Engine::PlatformEvent::PointerDown(1, 150, 120));
  h.Push(Engine::PlatformEvent::PointerMove(1, 150, 190));
  // The pointer travels 480 px, but only 0.75 * 200 = 150 units are still hidden, so the position
  // must stop at 0.
  h.Push(Engine::PlatformEvent::PointerMove(1, 150, 600));
  h.Push(Engine::PlatformEvent::PointerUp(1, 150, 600));
  h.Step();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3);

  // The item reaches beyond the view, but is drawn and hit only inside it.
  auto& es = Engine::EventSystem::Get();
  EXPECT_EQ(es.Raycast({150, 150}), item);
  // The item now spans y 100 to 400, so this point lies on it but above the view's top edge at
  // 200, and the mask must keep it from being hit.
  EXPECT_EQ(es.Raycast({150, 250}), nullptr);
  auto frame = Engine::Graphics::Device()->ReadPixels();
  // The + 1 selects the green byte of the pixel, with the row counted from the top as in the
  // drawing test.
  auto green = [&](int x, int yUp) { return frame->rgba[(static_cast<size_t>(959 - yUp) * 540 + x) * 4 + 1] == 255; };
  EXPECT_TRUE(green(150, 150));
  EXPECT_FALSE(green(150, 250));
  Engine::Graphics::SetDevice(nullptr);
}

}  // namespace
