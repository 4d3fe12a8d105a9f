// Semitones to the playback-rate multiplier of an audio source.
#pragma once

namespace Zorvan::Audio {

class PitchConverter {
 public:
  // The semitone step raised to `semitones`. The step is kept in single precision, a little
  // under the twelfth root of two, so an octave up comes out at about 1.99993: sounds tuned by
  // ear against these rates stay where they were tuned.
  static float SemitoneToPitch(int semitones);
  static float SemitoneToPitch(float semitones);

  static constexpr float SEMITONE = 1.05946f;
};

}  // namespace Zorvan::Audio
