// The short interface sounds (button clicks, lightning) on one effects source that keeps playing
// while the game's audio is paused.
#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"

namespace Zorvan::Audio {

class AudioUtils : public Engine::Component {
 public:
  static constexpr const char* TEMPLATE_PATH = "Prefabs/AudioUtils";

  // Made from the template on first use and kept across scenes; with no template, a bare
  // object with its own source so that callers never need to check.
  static AudioUtils* Instance();

  std::shared_ptr<Engine::AudioClip> btnClick;
  std::shared_ptr<Engine::AudioClip> btnInactiveClick;
  std::shared_ptr<Engine::AudioClip> lightningSound;
  Engine::Handle<Engine::AudioSource> audioSourceFx;

  void PlayBtnClickSound() { PlayFxSound(btnClick); }
  void PlayInactiveBtnClickSound() { PlayFxSound(btnInactiveClick); }
  void PlayFxSound(const std::shared_ptr<Engine::AudioClip>& clip);
  void PlayLightningSound() { PlayFxSound(lightningSound); }
  void PlayOneShotFxSound(const std::shared_ptr<Engine::AudioClip>& clip);
  void PlayOneShotLightningSound() { PlayOneShotFxSound(lightningSound); }

  void Reflect(Engine::Reflector& r) override {
    r.Field("btnClick", btnClick);
    r.Field("btnInactiveClick", btnInactiveClick);
    r.Field("lightningSound", lightningSound);
    r.Field("audioSourceFx", audioSourceFx);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static Engine::Handle<AudioUtils> instance;
};

}  // namespace Zorvan::Audio
