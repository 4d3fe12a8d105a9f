// Colour transitions of sprites, interface images and text sprites: the steps on game or real
// time, one end event per finished transition, a replacement that silences the one it replaces,
// and the calls that need no steps (no duration, no targets, the colour already there).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "support/Harness.h"
#include "util/ColorUIAnimation.h"
#include "util/ColorAnimation.h"
#include "util/ColorTextAnimation.h"

namespace {

using Engine::Color;
using Zorvan::Utils::ColorAnimation;
using Zorvan::Utils::ColorTextAnimation;
using Zorvan::Utils::ColorUIAnimation;

constexpr Color BLACK{0, 0, 0, 1};
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color RED{1, 0, 0, 1};

// One of the three components on an object "Fx" with two painted children and a hidden one
// that must stay untouched, driven through what the three have in common.
struct Kind {
  const char* name;
  const char* component;
  const char* painted;  // the component that carries the colour in the scene file
  bool hasUnscaled;
};

const Kind SPRITES{"sprites", "ColorAnimation", "SpriteRenderer", true};
const Kind IMAGES{"images", "ColorUIAnimation", "Image", true};
const Kind TEXT_SPRITES{"text sprites", "ColorTextAnimation", "SpriteRenderer", false};

class ColorAnimationTest : public testing::Test {
 protected:
  ColorAnimationTest() { Engine::Log::SetEcho(false); }
  ~ColorAnimationTest() override {
    Engine::Time::SetTimeScale(1);
    Engine::Log::SetEcho(true);
  }

  void Load(const Kind& kind, bool withTargets = true) {
    kind_ = &kind;
    const std::string rect =
        kind.painted == std::string("Image") ? "<component type=\"RectTransform\"/>" : "";
    auto painted = [&](const char* name, bool active) {
      return "<object name=\"" + std::string(name) + "\" active=\"" + (active ? "true" : "false") +
             "\">" + rect + "<component type=\"" + kind.painted +
             "\"><color>#000000FF</color></component></object>";
    };
    h.LoadScene(
        "<scene><object name=\"Fx\">" + rect + "<component type=\"" + kind.component + "\"/>" +
        (withTargets ? painted("A", true) + painted("B", true) + painted("Hidden", false) : "") +
        "</object></scene>");
    ends = 0;
    Subscribe([this] { ++ends; });
  }

  Engine::Component* Animation() { return h.Find("Fx")->GetComponent(kind_->component); }
  void Subscribe(std::function<void()> f) {
    if (auto* c = dynamic_cast<ColorAnimation*>(Animation())) c->OnAnimateColorEnd.Add(f);
    if (auto* c = dynamic_cast<ColorUIAnimation*>(Animation())) c->OnAnimateColorEnd.Add(f);
    if (auto* c = dynamic_cast<ColorTextAnimation*>(Animation())) c->OnAnimateColorEnd.Add(f);
  }
  void Animate(Color target, float duration, bool unscaled = false) {
    if (auto* c = dynamic_cast<ColorAnimation*>(Animation()))
      unscaled ? c->AnimateColorUnscaledTime(target, duration) : c->AnimateColor(target, duration);
    if (auto* c = dynamic_cast<ColorUIAnimation*>(Animation()))
      unscaled ? c->AnimateColorUnscaledTime(target, duration) : c->AnimateColor(target, duration);
    if (auto* c = dynamic_cast<ColorTextAnimation*>(Animation()))
      c->AnimateColorWithTime(target, duration);
  }
  Color ColorOf(const char* child) {
    Engine::GameObject* o = h.Find(std::string("Fx/") + child);
    if (auto* r = o->GetComponent<Engine::SpriteRenderer>()) return r->GetColor();
    return o->GetComponent<Engine::UI::Image>()->color;
  }
  // Steps until the end event (at most `limit` frames), recording the colour drawn each frame.
  int FramesToEnd(int limit, std::vector<Color>* drawn = nullptr) {
    for (int frame = 1; frame <= limit; ++frame) {
      h.Step();
      if (drawn) drawn->push_back(ColorOf("A"));
      if (ends > 0) return frame;
    }
    return -1;
  }

  Support::Harness h;
  Engine::LogCapture log;
  const Kind* kind_ = nullptr;
  int ends = 0;
};

bool IsFinite(Color c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// Every component on each clock at time scale 1 and 0: 0.5 s at 60 frames a second is 30 steps
// of colour, then the exact target and one event; game time stands still while halted.
TEST_F(ColorAnimationTest, TransitionsStepOnTheirClockToTheExactTargetAndEndOnce) {
  for (const Kind* kind : {&SPRITES, &IMAGES, &TEXT_SPRITES}) {
    for (bool unscaled : {false, true}) {
      if (unscaled && !kind->hasUnscaled) continue;
      for (float timeScale : {1.f, 0.f}) {
        SCOPED_TRACE(std::string(kind->name) + (unscaled ? " unscaled" : " game time") +
                     " at time scale " + std::to_string(timeScale));
        Engine::Time::SetTimeScale(timeScale);
        Load(*kind);
        h.Step();  // the new time scale is in this frame's durations
        Animate(WHITE, 0.5f, unscaled);
        std::vector<Color> drawn;
        const int frames = FramesToEnd(120, &drawn);
        if (timeScale == 0 && !unscaled) {
          EXPECT_EQ(frames, -1);
          EXPECT_EQ(ColorOf("A").r, 0);
          continue;
        }
        EXPECT_GE(frames, 30);
        EXPECT_LE(frames, 32);
        for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_GE(drawn[i].r, drawn[i - 1].r);
        EXPECT_EQ(ColorOf("A"), WHITE);
        EXPECT_EQ(ColorOf("B"), WHITE);
        EXPECT_EQ(ColorOf("Hidden"), BLACK);
        h.Step(30);
        EXPECT_EQ(ends, 1);
      }
    }
  }
}

TEST_F(ColorAnimationTest, ANewTransitionStartsFromTheCurrentColourAndSilencesTheOldOne) {
  for (const Kind* kind : {&SPRITES, &IMAGES, &TEXT_SPRITES}) {
    SCOPED_TRACE(kind->name);
    Load(*kind);
    Animate(WHITE, 1);
    h.Step(30);
    const Color halfway = ColorOf("A");
    EXPECT_GT(halfway.r, 0.4f);
    EXPECT_LT(halfway.r, 0.6f);
    Animate(RED, 0.2f);
    EXPECT_EQ(ColorOf("A"), halfway);  // the first step is the start colour
    const int frames = FramesToEnd(60);
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    EXPECT_EQ(ColorOf("A"), RED);
    h.Step(90);
    EXPECT_EQ(ends, 1);

    // SetColor ends a transition at once and silently.
    Animate(BLACK, 1);
    h.Step(10);
    if (auto* c =
            dynamic_cast<Zorvan::Utils::ColorTransition<Engine::SpriteRenderer>*>(Animation()))
      c->SetColor(WHITE);
    else
      dynamic_cast<ColorUIAnimation*>(Animation())->SetColor(WHITE);
    h.Step(90);
    EXPECT_EQ(ColorOf("B"), WHITE);
    EXPECT_EQ(ends, 1);
  }
}

// Calls that need no steps: the target is drawn at once and the event comes once, inside the
// call. A duration of 0 (or less, or NaN) never draws a frame in NaN colour.
TEST_F(ColorAnimationTest, CallsWithoutStepsTakeTheTargetAtOnce) {
  struct Case {
    const char* name;
    Color target;
    float duration;
  };
  const Case cases[] = {{"zero duration", WHITE, 0},
                        {"negative duration", WHITE, -1},
                        {"NaN duration", WHITE, std::nanf("")},
                        {"colour already there", BLACK, 1}};
  for (const Kind* kind : {&SPRITES, &IMAGES, &TEXT_SPRITES}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind->name) + ": " + c.name);
      Load(*kind);
      Animate(c.target, c.duration);
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(ColorOf("A"), c.target);
      h.Step(5);
      EXPECT_TRUE(IsFinite(ColorOf("A")));
      EXPECT_EQ(ColorOf("A"), c.target);
      EXPECT_EQ(ends, 1);
    }
  }
}

// A hidden object has no active targets either.
TEST_F(ColorAnimationTest, AnObjectWithoutTargetsEndsAtOnceAndOnlyTheSpriteAndImageKindsSaySo) {
  for (const Kind* kind : {&SPRITES, &IMAGES, &TEXT_SPRITES}) {
    SCOPED_TRACE(kind->name);
    log.Clear();
    Load(*kind, false);
    Animate(WHITE, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "ColorTransition missing sprites in object: Fx"),
              kind == &TEXT_SPRITES ? 0 : 1);
  }
}

TEST_F(ColorAnimationTest, ASpeedSetsTheDurationByTheLargestChannelChange) {
  Load(TEXT_SPRITES);
  auto* text = dynamic_cast<ColorTextAnimation*>(Animation());
  text->AnimateColorWithSpeed(RED, 4);  // red rises by 1: a quarter of a second
  EXPECT_GE(FramesToEnd(60), 15);
  EXPECT_LE(ends, 1);
  EXPECT_EQ(ColorOf("A"), RED);
  text->AnimateColorWithSpeed(BLACK, 0);
  EXPECT_EQ(ColorOf("A"), BLACK);
  EXPECT_EQ(ends, 2);
}

}  // namespace
