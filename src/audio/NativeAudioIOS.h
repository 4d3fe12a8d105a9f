// The other platform's counterpart of the low-latency sound bridge: present, and inert.
#pragma once

#include "engine/Component.h"

namespace Zorvan::Audio {

class NativeAudioIOS : public Engine::Component {
 public:
  void Init() {}
  void PlaySound(int /*midiNo*/) {}
};

}  // namespace Zorvan::Audio
