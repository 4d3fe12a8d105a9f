// CPU particles on game time: emission over time and in calls to Emit, a box shape, start
// speed, lifetime, size and colour, gravity. With `playOnAwake` the system restarts every
// time its object becomes active, so deactivating and reactivating replays the effect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Gradient.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace Engine {

class ParticleSystem : public Renderer {
 public:
  struct Shape {
    bool enabled = true;
    Vector3 position;         // local offset of the box
    Vector3 rotation;         // euler degrees
    Vector3 scale{1, 1, 1};   // the box's size; particles start inside it moving along its +z
    void Reflect(Reflector& r) {
      r.Field("enabled", enabled);
      r.Field("position", position);
      r.Field("rotation", rotation);
      r.Field("scale", scale);
    }
  };
  struct Particle {
    Vector3 position, velocity;  // world space, or local with simulationSpaceLocal
    float age = 0, lifetime = 1, size = 1;
    Color color = Color::White();
  };

  // Authored fields.
  float duration = 5.f;
  bool loop = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  bool simulationSpaceLocal = true;
  float startDelay = 0;
  float startLifetime = 1.f;
  float startSpeed = 5.f;
  float startSize = 1.f;
  Color startColor = Color::White();
  float gravityModifier = 0;
  float rateOverTime = 10.f;
  int maxParticles = 1000;
  Gradient colorOverLifetime;  // multiplies the start colour
  std::shared_ptr<Engine::Sprite> sprite;  // none: a soft round dot
  Shape shape;
  std::uint32_t randomSeed = 0;  // 0: the next seed of the runtime (repeatable runs)

  void Reflect(Reflector& r) override;

  void Play(bool withChildren = true);
  // Stops emitting; with `clear` the live particles go too.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Emitting, or particles still alive (in the children too when asked).
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return playing_ && !paused_; }
  // Simulate leaves the system paused, so that the caller drives its time from then on.
  bool isPaused() const { return paused_; }
  void Pause(bool withChildren = true);
  bool isEmitting() const { return playing_ && !stopped_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  // Advances by `t` seconds (in the children too when asked); `restart` starts from zero first.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  const std::vector<Particle>& Particles() const { return particles_; }
  Bounds bounds() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Draw(DrawQueue& queue) override;

 private:
  void Advance(float dt);
  void SpawnOne();
  float Random01();
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  std::vector<Particle> particles_;
  bool playing_ = false, stopped_ = false, paused_ = false;
  float time_ = 0, emitCarry_ = 0;
  std::uint32_t rng_ = 0;
};

}  // namespace Engine
