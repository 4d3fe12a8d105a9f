// The low-latency sound player: short sounds decoded once when loaded, each play started at once
// on one of a few voices kept for them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/AudioVoice.h"
#include "engine/Runtime.h"

namespace Engine {

class AudioClip;

// One per runtime, as the platform's player is one per application. Its voices play into
// Master and follow the listener pause.
class SoundPool : public Runtime::Service {
 public:
  static constexpr int VOICES = 8;
  static constexpr int NO_SOUND = 0;

  // The live runtime's player.
  static SoundPool& Current() { return Runtime::Current().GetService<SoundPool>(); }

  // Decodes the clip resource `path` and gives it a new identifier (1, 2, ...; never reused).
  // NO_SOUND, with "Cannot load sound: " + path logged, when there is no such clip or it
  // cannot be decoded.
  int Load(const std::string& path);
  // Starts the sound at `volume` (0 to 1) on a voice that is free, or else on the one whose
  // sound started longest ago. False for an identifier that is not loaded.
  bool Play(int soundId, float volume);
  // Stops the sound wherever it plays and forgets it. False when it was not loaded.
  bool Unload(int soundId);
  bool IsLoaded(int soundId) const { return sounds_.count(soundId) > 0; }

  // The voices, for captures.
  AudioVoice& Voice(int index) { return voices_[std::size_t(index)]; }

 private:
  std::map<int, std::shared_ptr<AudioClip>> sounds_;
  std::array<AudioVoice, VOICES> voices_;
  std::array<std::uint64_t, VOICES> startedAt_{};
  std::uint64_t plays_ = 0;
  int nextId_ = 1;
};

}  // namespace Engine
