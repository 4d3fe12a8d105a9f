// The power is taken in double precision over the single-precision step.
#include "audio/PitchConverter.h"

#include <cmath>

namespace Zorvan::Audio {
namespace {
float StepsUp(double semitones) {
  return static_cast<float>(std::pow(static_cast<double>(PitchConverter::SEMITONE), semitones));
}
}  // namespace

float PitchConverter::SemitoneToPitch(int semitones) { return StepsUp(semitones); }

float PitchConverter::SemitoneToPitch(float semitones) { return StepsUp(semitones); }

}  // namespace Zorvan::Audio
