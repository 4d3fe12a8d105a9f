// Swipe recognition through the event system: directions on the boundaries, the length and
// duration limits, game time, and a screen without a reported density.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputInjection.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "support/Harness.h"
#include "ui/SwipeGesture.h"

namespace {

using Zorvan::GuitarGame::UI::SwipeGesture;
using Directions = SwipeGesture::Directions;
using Engine::Vector2;

const Vector2 CENTRE{270, 480};

Engine::EngineConfig WithDpi(float dpi) {
  Engine::EngineConfig config;
  config.screenDpi = dpi;
  return config;
}

class Swipe : public ::testing::Test {
 protected:
  // At 254 dpi one centimetre is exactly 100 pixels.
  explicit Swipe(float dpi = 254.f) : h(WithDpi(dpi)) {
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    auto* area = Engine::GameObject::Create("SwipeArea", canvas->transform());
    auto* rect = area->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    area->AddComponent<Engine::UI::Image>();
    swipe = area->AddComponent<SwipeGesture>();
    swipe->OnSwipe.Add([this](Directions d) { seen.push_back(d); });
    Engine::EventSystem::Get().SolveLayouts();
  }

  // A straight drag of `delta` pixels from the centre, lasting `seconds` of real time.
  std::vector<Directions> Drag(Vector2 delta, float seconds) {
    seen.clear();
    Engine::InputInjection::Swipe(CENTRE, CENTRE + delta, seconds);
    for (int i = 0; i < 200 && !Engine::InputInjection::Idle(); ++i) h.Step();
    h.Step();
    return seen;
  }

  Support::Harness h;
  SwipeGesture* swipe = nullptr;
  std::vector<Directions> seen;
};

TEST_F(Swipe, DirectionsOnTheBoundariesAndBetweenThem) {
  const struct {
    float angle;
    Directions expected;
  } cases[] = {{0, Directions::Right},  {45, Directions::Right}, {46, Directions::Up},
               {90, Directions::Up},    {135, Directions::Up},   {136, Directions::Left},
               {180, Directions::Left}, {225, Directions::Left}, {226, Directions::Down},
               {270, Directions::Down}, {315, Directions::Down}, {316, Directions::Right}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // Diagonals are drawn with equal legs so that the angle is exactly on the boundary.
    Vector2 delta;
    const int quadrantAngle = static_cast<int>(c.angle) % 90;
    if (quadrantAngle == 45) {
      const float sx = c.angle < 90 || c.angle > 270 ? 1.f : -1.f;
      const float sy = c.angle < 180 ? 1.f : -1.f;
      delta = {sx * 70, sy * 70};
    } else {
      const float rad = c.angle * Engine::Mathf::Deg2Rad;
      delta = {std::round(std::cos(rad) * 100), std::round(std::sin(rad) * 100)};
    }
    EXPECT_EQ(Drag(delta, 0.2f), std::vector<Directions>{c.expected});
    EXPECT_EQ(swipe->direction, c.expected);
    EXPECT_NEAR(swipe->swipeAngle, c.angle, 0.6f);
  }
  // On the exact diagonals the stored angle is the boundary itself.
  Drag({70, 70}, 0.2f);
  EXPECT_EQ(swipe->swipeAngle, 45.f);
  Drag({70, -70}, 0.2f);
  EXPECT_EQ(swipe->swipeAngle, 315.f);
}

TEST_F(Swipe, LengthAndDurationLimits) {
  const float cm06 = 60.f, cm05 = 50.f;  // 0.6 cm and 0.5 cm
  EXPECT_EQ(Drag({-cm06, 0}, 0.5f), std::vector<Directions>{Directions::Left});
  EXPECT_NEAR(swipe->swipeVelocity, 0.6f, 1e-5f);
  EXPECT_EQ(swipe->swipeVelVector, (Vector2{-cm06, 0}));
  // Too slow, even though the finger only left the press threshold a third of the way in.
  EXPECT_TRUE(Drag({-cm06, 0}, 0.7f).empty());
  // Exactly the threshold is not enough.
  EXPECT_TRUE(Drag({0, cm05}, 0.2f).empty());
  EXPECT_NEAR(swipe->swipeVelocity, 0.5f, 1e-5f);
  EXPECT_EQ(swipe->direction, Directions::Left);  // the last recognised one stays
  // Without a duration limit a slow drag counts.
  swipe->timeToSwipe = 0;
  EXPECT_EQ(Drag({-cm06, 0}, 2.f), std::vector<Directions>{Directions::Left});
}

TEST_F(Swipe, DurationIsGameTime) {
  // At half speed a drag of 1 s real time lasts 0.5 s of game time.
  Engine::Time::SetTimeScale(0.5f);
  h.Step();
  EXPECT_EQ(Drag({0, -60}, 1.f), std::vector<Directions>{Directions::Down});
  Engine::Time::SetTimeScale(1.f);
  h.Step();
  EXPECT_TRUE(Drag({0, -60}, 1.f).empty());
}

class SwipeWithoutDensity : public Swipe {
 protected:
  SwipeWithoutDensity() : Swipe(0.f) {}
};

TEST_F(SwipeWithoutDensity, MeasuresAtTheFallbackDensity) {
  // 0.5 cm at 96 dpi is 18.9 px; the drag threshold there is 7.6 px.
  EXPECT_TRUE(Drag({18, 0}, 0.2f).empty());
  EXPECT_NEAR(swipe->swipeVelocity, 18.f / 96.f * 2.54f, 1e-5f);
  EXPECT_EQ(Drag({20, 0}, 0.2f), std::vector<Directions>{Directions::Right});
}

}  // namespace
