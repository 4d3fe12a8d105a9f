// A fixed set of voices on one object, handed out in turn for the play field's short sounds.
#pragma once

#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Zorvan::GuitarGame::Game {

class AudioSourcePool : public Engine::Component {
 public:
  // The next voice in strict turn, whether or not it is still playing; none for an empty pool.
  Engine::AudioSource* PoolAudioSource();
  void StopAllAudioSources();
  const std::vector<Engine::Handle<Engine::AudioSource>>& AsList() const { return asList; }
  int PoolSize() const { return poolSize; }

  int initPoolSize = 3;

  void Reflect(Engine::Reflector& r) override { r.Field("initPoolSize", initPoolSize); }

 protected:
  void Awake() override;
  // Routed once the audio service is there: the voices play into its Drums group.
  void Start() override;

 private:
  int poolSize = 0;
  std::vector<Engine::Handle<Engine::AudioSource>> asList;
  int currentIndex = 0;
};

}  // namespace Zorvan::GuitarGame::Game
