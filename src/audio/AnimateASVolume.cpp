// The volume fade's steps.
#include "audio/AnimateASVolume.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Audio {

ENGINE_REGISTER_COMPONENT(AnimateASVolume);

void AnimateASVolume::AnimateVolume(Engine::AudioSource* source, float targetVolume, float time,
                                    AnimateASVolumeDelegate callbackOnEnd) {
  StopAnimate();
  if (!source) {
    Engine::Log::Warning("AnimateASVolume has no source to fade on object: " +
                         gameObject()->name());
    return;
  }
  // `time > 0` is false for NaN too: a step of 0 / 0 would set a NaN volume. An inactive object
  // runs no routines, so it cannot fade either.
  if (!(time > 0) || !gameObject()->ActiveInHierarchy()) {
    source->SetVolume(targetVolume);
    if (callbackOnEnd) callbackOnEnd();
    return;
  }
  isAnimate = true;
  StartCoroutine(Fade(source, targetVolume, time, std::move(callbackOnEnd)));
}

void AnimateASVolume::StopAnimate() {
  StopAllCoroutines();
  isAnimate = false;
}

Engine::Routine AnimateASVolume::Fade(Engine::Handle<Engine::AudioSource> source,
                                      float targetVolume, float time,
                                      AnimateASVolumeDelegate callbackOnEnd) {
  const float start = source->Volume();
  for (float t = 0;; t += Engine::Time::DeltaTime() / time) {
    if (!source) break;  // the source went with its object
    if (t > 1) {
      source->SetVolume(targetVolume);
      isAnimate = false;
      if (callbackOnEnd) callbackOnEnd();
      co_return;
    }
    source->SetVolume(Engine::Mathf::Lerp(start, targetVolume, t));
    co_await Engine::NextFrame();
  }
  isAnimate = false;
}

}  // namespace Zorvan::Audio
