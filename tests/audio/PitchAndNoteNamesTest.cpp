// Semitones to playback rates on the game's own slightly flat step, and MIDI note names.
#include <gtest/gtest.h>

#include "audio/Midi.h"
#include "audio/PitchConverter.h"

namespace Zorvan::Audio {
namespace {

TEST(PitchAndNoteNames, TableOfRatesAndNamesWithTheEnds) {
  struct PitchCase {
    float semitones;
    float pitch;
  };
  // The values of 1.05946f raised in double precision: an octave is a little short of 2.
  for (const PitchCase& c : {PitchCase{0, 1.0f}, PitchCase{1, 1.05946f}, PitchCase{-1, 0.943877f},
                             PitchCase{12, 1.999931f}, PitchCase{-12, 0.5000173f}, PitchCase{0.5f, 1.0293008f}}) {
    EXPECT_NEAR(PitchConverter::SemitoneToPitch(c.semitones), c.pitch, 2e-7f) << c.semitones;
    if (c.semitones == static_cast<float>(static_cast<int>(c.semitones))) {
      EXPECT_EQ(PitchConverter::SemitoneToPitch(static_cast<int>(c.semitones)),
                PitchConverter::SemitoneToPitch(c.semitones));
    }
  }
  EXPECT_LT(PitchConverter::SemitoneToPitch(12), 2.0f);

  struct NameCase {
    int note;
    const char* name;
  };
  for (const NameCase& c : {NameCase{0, "C0"}, NameCase{1, "Ch0"}, NameCase{11, "B0"}, NameCase{12, "C1"},
                            NameCase{59, "B4"}, NameCase{60, "C5"}, NameCase{61, "Ch5"}, NameCase{70, "Ah5"},
                            NameCase{127, "G10"}, NameCase{128, "fail"}, NameCase{-1, "fail"},
                            NameCase{-12, "fail"}}) {
    EXPECT_EQ(Midi::getKeyType(c.note), c.name) << c.note;
  }
}

}  // namespace
}  // namespace Zorvan::Audio
