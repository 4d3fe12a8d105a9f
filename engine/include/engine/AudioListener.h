// The global audio pause: every source that does not ignore it freezes, the audio clock runs on.
#pragma once

namespace Engine {

class AudioListener {
 public:
  static bool Pause();
  static void SetPause(bool paused);
};

}  // namespace Engine
