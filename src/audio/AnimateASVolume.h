// Fades one audio source's volume to a target over a time of game frames, with an optional call
// at the end. Several may sit on one object; each runs one fade at a time.
#pragma once

#include <functional>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Zorvan::Audio {

class AnimateASVolume : public Engine::Component {
 public:
  using AnimateASVolumeDelegate = std::function<void()>;

  // Replaces a running fade (whose end call is dropped). The volume moves linearly from where it
  // is on game time, so a fade stands still while the game is halted; it reaches the target one
  // frame after `time` has passed and then calls `callbackOnEnd` once. A time that is not
  // positive sets the target at once and calls back at once.
  void AnimateVolume(Engine::AudioSource* source, float targetVolume, float time = 1,
                     AnimateASVolumeDelegate callbackOnEnd = {});
  // Ends the running fade where it is, without its end call.
  void StopAnimate();
  bool IsAnimate() const { return isAnimate; }

 private:
  Engine::Routine Fade(Engine::Handle<Engine::AudioSource> source, float targetVolume, float time,
                       AnimateASVolumeDelegate callbackOnEnd);

  bool isAnimate = false;
};

}  // namespace Zorvan::Audio
