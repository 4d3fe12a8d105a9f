// CPU particle systems: emission, motion under gravity, lifetime, and camera-facing quads.
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Particles are simulated on the CPU and drawn as quads facing the camera. Update passes the
// frame's time to Advance, which moves and expires particles and then spawns new ones through
// SpawnOne; Simulate drives the same path in short steps, and Emit goes straight to SpawnOne.
// Three flags steer this: playing_ marks an active system, stopped_ ends emission while living
// particles finish, and paused_ makes Update do nothing. Draw and bounds read the particle list
// and convert positions to world space when the simulation is local.
ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float GRAVITY = 9.81f;
// Simulate cuts longer times into steps of this length, because Advance moves particles once per
// call and spawns at its end: one big step would release a long stretch's particles all at once.
constexpr float MAX_SIMULATE_STEP = 1.f / 30.f;

// The round dot drawn for particles without a sprite, made once per runtime.
struct ParticleDot : Runtime::Service {
  std::shared_ptr<Texture> texture;
  ParticleDot() {
    const int n = 32;
    std::vector<std::uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        // Pixel centres mapped to -1..1: column 0 gives -0.96875 and column 31 gives 0.96875.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Opacity falls linearly from the centre and reaches 0 at radius 1; the clamp keeps the
        // corners, which lie further out, from going negative.
        float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
        std::uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
      }
    }
    texture = Texture::Create(n, n, std::move(px), "ParticleDot");
  }
};
// Counts the unseeded systems of one runtime, so the same order of first draws gives the same
// seeds.
struct ParticleSeeds : Runtime::Service {
  std::uint32_t next = 0;
};

}  // namespace

void ParticleSystem::Reflect(Reflector& r) {
  Renderer::Reflect(r);
  r.Field("duration", duration);
  r.Field("loop", loop);
  r.Field("playOnAwake", playOnAwake);
  r.Field("useUnscaledTime", useUnscaledTime);
  r.Field("simulationSpaceLocal", simulationSpaceLocal);
  r.Field("startDelay", startDelay);
  r.Field("startLifetime", startLifetime);
  r.Field("startSpeed", startSpeed);
  r.Field("startSize", startSize);
  r.Field("startColor", startColor);
  r.Field("gravityModifier", gravityModifier);
  r.Field("rateOverTime", rateOverTime);
  r.Field("maxParticles", maxParticles);
  r.Field("colorOverLifetime", colorOverLifetime);
  r.Field("sprite", sprite);
  r.Field("shape", shape);
  r.Field("randomSeed", randomSeed);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  // The cast lets the const IsAlive share this list with the methods that change state; IsAlive
  // itself only reads.
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

float ParticleSystem::Random01() {
  if (rng_ == 0) {
    // Unseeded systems take the next seed of the runtime's own counter, so that effects stay
    // repeatable from run to run without drawing on the game's random sequence.
    std::uint32_t seed = randomSeed;
    // Multiplying by an odd number is one-to-one in 32 bits, so different counts give different
    // seeds.
    if (seed == 0) seed = 0x9E3779B9u * ++Runtime::Current().GetService<ParticleSeeds>().next;
    // Zero must not be kept: xorshift would stay at zero forever, and zero also marks a generator
    // not yet seeded.
    rng_ = seed ? seed : 1;
  }
  // xorshift32: each system has its own sequence, so effects do not disturb the game's one.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below
  // 1.
  return static_cast<float>(rng_ >> 8) / 16777216.f;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    // A paused system only resumes, with its clock and particles as they were.
    if (p->paused_) {
      p->paused_ = false;
      continue;
    }
    // A stopped system whose last particles still live passes this test and emits again from time
    // 0, keeping those particles.
    if (p->playing_ && !p->stopped_) continue;
    p->playing_ = true;
    p->stopped_ = false;
    p->time_ = 0;
    p->emitCarry_ = 0;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->stopped_ = true;
    p->paused_ = false;
    if (clear) p->particles_.clear();
    // With particles left, playing_ stays true until Advance sees the last one expire.
    if (p->particles_.empty()) p->playing_ = false;
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Works whatever the play state; SpawnOne drops what exceeds maxParticles.
  for (int i = 0; i < count; ++i) SpawnOne();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* p : Family(withChildren)) {
    if ((p->playing_ && !p->stopped_) || !p->particles_.empty()) return true;
  }
  return false;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (restart) {
      p->particles_.clear();
      p->playing_ = true;
      p->stopped_ = false;
      p->time_ = 0;
      p->emitCarry_ = 0;
    }
    // A t of 0.05 runs as about 0.033 and 0.017; a negative t runs no step.
    for (float left = std::max(0.f, t); left > 0;) {
      float step = std::min(left, MAX_SIMULATE_STEP);
      p->Advance(step);
      left -= step;
    }
    // Holds the result in place, since Update would otherwise move on from it; Play then resumes
    // from this moment.
    p->paused_ = true;
  }
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) {
    particles_.clear();
    playing_ = true;
    stopped_ = false;
    paused_ = false;
    time_ = 0;
    emitCarry_ = 0;
  }
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  particles_.clear();
  playing_ = false;
  paused_ = false;
}

void ParticleSystem::Update() {
  if (paused_) return;
  Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::SpawnOne() {
  // Particles over the limit are dropped, not postponed: Advance has already taken them off
  // emitCarry_.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  Quaternion rot = Quaternion::Euler(shape.rotation);
  Vector3 local = shape.position;
  Vector3 dir{0, 0, 1};
  if (shape.enabled) {
    // Each coordinate lies between minus and plus half the box's scale. Braces evaluate left to
    // right, so the random draws go x, y, z and a seed repeats exactly.
    Vector3 inBox{(Random01() - 0.5f) * shape.scale.x, (Random01() - 0.5f) * shape.scale.y,
                  (Random01() - 0.5f) * shape.scale.z};
    local = shape.position + rot * inBox;
    dir = rot * dir;
  }
  p.position = local;
  p.velocity = dir * startSpeed;
  // World-space particles are converted once, at birth, so moving the object later leaves them
  // behind; local ones follow it.
  if (!simulationSpaceLocal) {
    p.position = transform()->TransformPoint(local);
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  // A positive lifetime keeps the division by it in Draw valid.
  p.lifetime = std::max(1e-3f, startLifetime);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

// Expired particles go before new ones spawn, which frees room under maxParticles, and new ones
// are not aged until the next step.
void ParticleSystem::Advance(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    Vector3 g{0, -GRAVITY * gravityModifier, 0};
    // Velocities are then in the object's axes, so world-down has to be turned into them.
    if (simulationSpaceLocal) g = transform()->InverseTransformDirection(g);
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing_ && !stopped_) {
    float before = time_;
    time_ += dt;
    float start = startDelay, end = startDelay + duration;
    // The part of this step inside the emission window. With a delay of 1, a step from 0.9 to 1.1
    // emits for 0.1; at a rate of 25 that adds 2.5, so 2 spawn and 0.5 is carried over. Looping
    // systems have no window end.
    float from = std::max(before, start);
    float to = loop ? time_ : std::min(time_, end);
    if (to > from) {
      emitCarry_ += (to - from) * rateOverTime;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      for (int i = 0; i < n; ++i) SpawnOne();
    }
    if (!loop && time_ >= end) stopped_ = true;
  }
  if (stopped_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  Vector3 origin = transform()->Position();
  // The object's own position is always included, so an empty system has bounds of no size there.
  Bounds b(origin, {});
  Matrix4x4 m = transform()->LocalToWorldMatrix();
  for (const Particle& p : particles_) {
    Vector3 w = simulationSpaceLocal ? m.MultiplyPoint3x4(p.position) : p.position;
    b.Encapsulate(w - Vector3{p.size, p.size, p.size} * 0.5f);
    b.Encapsulate(w + Vector3{p.size, p.size, p.size} * 0.5f);
  }
  return b;
}

void ParticleSystem::Draw(DrawQueue& queue) {
  if (particles_.empty()) return;
  // Needs a view with a camera, which SubmitForCamera checks before it calls Draw.
  const CameraView& view = *queue.View();
  Transform* camT = view.camera->transform();
  Vector3 right = camT->Right(), up = camT->Up();
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  if (sprite) {
    texture = sprite->texture().get();
    uv = sprite->UvRect();
  } else {
    texture = Runtime::Current().GetService<ParticleDot>().texture.get();
  }
  Matrix4x4 m = transform()->LocalToWorldMatrix();
  // All particles form one item, sorted by the object's position rather than by their own.
  queue.BeginItem(MakeKey(queue, transform()->Position()), texture);
  for (const Particle& p : particles_) {
    Vector3 w = simulationSpaceLocal ? m.MultiplyPoint3x4(p.position) : p.position;
    float h = p.size * 0.5f;
    Color c = p.color * colorOverLifetime.Evaluate(p.age / p.lifetime);
    Color32 col = Color32::From(c);
    queue.AddWorldQuad({w - right * h - up * h, col, {uv.x, uv.y}}, {w + right * h - up * h, col, {uv.xMax(), uv.y}},
                       {w + right * h + up * h, col, {uv.xMax(), uv.yMax()}},
                       {w - right * h + up * h, col, {uv.x, uv.yMax()}});
  }
}

}  // namespace Engine
