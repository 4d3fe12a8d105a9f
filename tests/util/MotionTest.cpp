// Presentation that runs on its own clock: floating on real time, particles on real time while
// the game is halted, a line texture scrolling on game time, the light wall driven by animation
// events, and the shared real-time frame duration.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "support/Harness.h"
#include "util/IndependentTime.h"

namespace {

class MotionTest : public testing::Test {
 protected:
  ~MotionTest() override { Engine::Time::SetTimeScale(1); }
  void Halt() {
    Engine::Time::SetTimeScale(0);
    h.Step();  // durations of the next frames are scaled
  }
  Support::Harness h;
};

TEST_F(MotionTest, FloatingFollowsTheSineOfRealTimeWhileTheGameIsHalted) {
  h.LoadScene(R"(<scene><object name="Logo" position="1 2 5"><component type="FloatingAnimation">
    <amplitudeX>0.5</amplitudeX><speedX>2</speedX><amplitudeY>0.25</amplitudeY><speedY>3</speedY>
  </component></object></scene>)");
  Halt();
  for (int i = 0; i < 4; ++i) {
    h.Step(7);
    const double t = Engine::Time::UnscaledTime();
    const Engine::Vector3 p = h.Find("Logo")->transform()->Position();
    EXPECT_NEAR(p.x, 1 + 0.5 * std::sin(2 * t), 1e-5);
    EXPECT_NEAR(p.y, 2 + 0.25 * std::sin(3 * t), 1e-5);
    EXPECT_EQ(p.z, 0);
  }
}

// Two identical effects, one on real time: only that one lives while the game is halted, and
// running on real time does not also run it on game time.
TEST_F(MotionTest, ParticlesOnRealTimeAgeWhileTheGameIsHalted) {
  const char* effect = R"(<component type="ParticleSystem"><rateOverTime>30</rateOverTime>
    <startLifetime>5</startLifetime><randomSeed>7</randomSeed></component>)";
  h.LoadScene(std::string("<scene><object name=\"Real\">") + effect +
              "<component type=\"ParticleIndependentTime\"/></object><object name=\"Game\">" +
              effect + "</object></scene>");
  auto* real = h.Find("Real")->GetComponent<Engine::ParticleSystem>();
  auto* game = h.Find("Game")->GetComponent<Engine::ParticleSystem>();
  h.Step(60);
  EXPECT_NEAR(real->time(), 1.0, 1.5 / 60);
  EXPECT_NEAR(game->time(), real->time(), 1.5 / 60);

  Halt();
  const float gameTime = game->time(), realTime = real->time();
  h.Step(60);
  EXPECT_EQ(game->time(), gameTime);
  EXPECT_NEAR(real->time() - realTime, 1.0, 1e-3);
  float oldest = 0;
  for (const auto& p : real->Particles()) oldest = std::max(oldest, p.age);
  EXPECT_GT(oldest, 1.9f);
  EXPECT_GT(real->particleCount(), game->particleCount());
}

TEST_F(MotionTest, TheLineTextureScrollsOnGameTimeAndWrapsEveryTwentyWidths) {
  h.LoadScene(R"(<scene><object name="Path"><component type="LineRenderer"/>
    <component type="LineAnimation"/></object></scene>)");
  auto* line = h.Find("Path")->GetComponent<Engine::LineRenderer>();
  h.Step();  // starts: the line's own material is the one scrolled
  ASSERT_NE(line->sharedMaterial, nullptr);
  auto offset = [line] { return line->sharedMaterial->GetTextureOffset(); };
  struct Sample {
    int frame;  // frames of 1/60 s since the first
    float offset;
  };
  int at = 1;
  for (const Sample& s : {Sample{90, -3}, Sample{599, -19.9667f}, Sample{660, -2}}) {
    for (; at < s.frame; ++at) {
      h.Step();
      EXPECT_GT(offset().x, -20.001f);
      EXPECT_LE(offset().x, 0);
    }
    EXPECT_NEAR(offset().x, s.offset, 2e-3) << s.frame;
    EXPECT_EQ(offset().y, 0);
  }
  Halt();
  const float halted = offset().x;
  h.Step(30);
  EXPECT_EQ(offset().x, halted);
}

TEST_F(MotionTest, TheLightWallWaitsForItsAnimationEvents) {
  h.Assets().Write("Anim/Shot.clip.xml", R"(<clip length="1" wrap="once">
    <event time="0.2" function="AnimatorPlayLightWall"/>
    <event time="0.6" function="AnimatorStopLightWall"/></clip>)");
  h.LoadScene(R"(<scene><object name="Shot">
      <component type="FXShot"><lightWall ref="Shot/Wall"/></component>
      <component type="Animation"><clip res="Anim/Shot"/></component>
      <object name="Wall"><component type="ParticleSystem"><rateOverTime>50</rateOverTime></component></object>
    </object></scene>)");
  auto* wall = h.Find("Shot/Wall")->GetComponent<Engine::ParticleSystem>();
  h.Step(6);
  EXPECT_FALSE(wall->isEmitting());
  EXPECT_EQ(wall->particleCount(), 0);
  h.Step(12);
  EXPECT_TRUE(wall->isEmitting());
  EXPECT_GT(wall->particleCount(), 0);
  h.Step(24);
  EXPECT_FALSE(wall->isEmitting());
  // Shown again, it does not start by itself.
  h.Find("Shot/Wall")->SetActive(false);
  h.Find("Shot/Wall")->SetActive(true);
  h.Step();
  EXPECT_FALSE(wall->isEmitting());
}

TEST_F(MotionTest, TheSharedFrameDurationIsRealTime) {
  Zorvan::Utils::IndependentTime::LastTime = 0;
  h.LoadScene(
      R"(<scene><object name="Clock"><component type="IndependentTime"/></object></scene>)");
  h.Step();
  EXPECT_FLOAT_EQ(Zorvan::Utils::IndependentTime::deltaTime,
                  static_cast<float>(Engine::Time::RealtimeSinceStartup()));
  Halt();
  h.Step(3, 1.0 / 30);
  EXPECT_NEAR(Zorvan::Utils::IndependentTime::deltaTime, 1.0 / 30, 1e-5);
}

}  // namespace
