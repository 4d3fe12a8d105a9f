// Particle systems: play, stop, emit, aliveness with children, simulate, the box shape,
// replay on re-activation, and game time.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/Harness.h"

namespace {

using Engine::ParticleSystem;

ParticleSystem* MakeSystem(const char* name, Engine::Transform* parent = nullptr) {
  auto* go = Engine::GameObject::Create(name, parent);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 1;
  ps->rateOverTime = 10;
  ps->startLifetime = 0.5f;
  ps->startSpeed = 0;
  ps->randomSeed = 7;
  return ps;
}

TEST(Particles, PlaysOnEnableEmitsAndDies) {
  Support::Harness h;
  ParticleSystem* ps = MakeSystem("FX");
  EXPECT_TRUE(ps->isPlaying());
  h.Step(30);  // 0.5 s: 5 particles, the oldest about to die
  EXPECT_NEAR(ps->particleCount(), 5, 1);
  h.Step(40);  // past the duration, emission has ended
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  h.Step(40);  // and the last particles have died
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_FALSE(ps->isPlaying());
}

TEST(Particles, StopEmitAndChildren) {
  Support::Harness h;
  ParticleSystem* parent = MakeSystem("FX");
  ParticleSystem* child = MakeSystem("Sparks", parent->transform());
  child->loop = true;
  parent->Stop(/*withChildren=*/false, /*clear=*/true);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive(true));  // the child still runs
  parent->Stop(true, true);
  EXPECT_FALSE(parent->IsAlive(true));
  parent->Emit(3);
  EXPECT_EQ(parent->particleCount(), 3);
  EXPECT_TRUE(parent->IsAlive(false));
  h.Step(31);  // 0.5 s of lifetime
  EXPECT_EQ(parent->particleCount(), 0);
  parent->Play();
  EXPECT_TRUE(parent->isPlaying() && child->isPlaying());
}

TEST(Particles, ReactivatingReplaysTheEffect) {
  Support::Harness h;
  ParticleSystem* ps = MakeSystem("FX");
  h.Step(120);
  EXPECT_FALSE(ps->IsAlive());
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->IsAlive());
  h.Step(12);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST(Particles, RunOnGameTime) {
  Support::Harness h;
  ParticleSystem* ps = MakeSystem("FX");
  Engine::Time::SetTimeScale(0);
  h.Step(60);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FLOAT_EQ(ps->time(), 0);
  // An effect driven by hand keeps running while the game stands still.
  ps->Simulate(0.25f, true, false);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_NEAR(ps->particleCount(), 2, 1);
  Engine::Time::SetTimeScale(1);
  h.Step(2);
  EXPECT_NEAR(ps->time(), 0.25f, 1e-4);  // paused by Simulate: the frame does not advance it
  // Simulate with restart starts again from zero.
  ps->Simulate(0.1f, true, true);
  EXPECT_NEAR(ps->time(), 0.1f, 1e-4);
}

TEST(Particles, BoxShapeHoldsTheStartPositions) {
  Support::Harness h;
  ParticleSystem* ps = MakeSystem("FX");
  ps->shape.scale = {0.88f, 0, 4};
  ps->shape.position = {0, 1, 0};
  ps->startSpeed = 2;
  ps->Stop(true, true);
  ps->Emit(200);
  for (const auto& p : ps->Particles()) {
    EXPECT_LE(std::abs(p.position.x), 0.44f + 1e-5f);
    EXPECT_NEAR(p.position.y, 1, 1e-5);
    EXPECT_LE(std::abs(p.position.z), 2 + 1e-5f);
    EXPECT_NEAR(p.velocity.z, 2, 1e-5);  // along the box's +z
  }
  // Gravity pulls them down in world space.
  ps->gravityModifier = 1;
  h.Step(6);
  EXPECT_LT(ps->Particles().front().velocity.y, -0.9f);
}

}  // namespace
