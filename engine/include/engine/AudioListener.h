// The global audio pause: every source that does not ignore it freezes, the audio clock runs on.
#pragma once

namespace Engine {

// While paused, sources that do not ignore the pause are silent and their positions stand
// still (IsPlaying stays true); the audio clock (DspTime) keeps advancing. A scheduled start
// whose time falls inside the pause begins on the first mix block after the pause ends, with
// the clip at its start: the start moves, the clip is never cut into.
class AudioListener {
 public:
  static bool Pause();
  static void SetPause(bool paused);
};

}  // namespace Engine
