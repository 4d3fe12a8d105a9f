// Names of MIDI notes: pitch class and octave.
#pragma once

#include <string>

namespace Zorvan::Audio {

class Midi {
 public:
  // "C0" for 0, "C5" for 60, "Ch5" for 61 (h marks a sharp), "G10" for 127; "fail" outside
  // 0 to 127.
  static std::string getKeyType(int note);
};

}  // namespace Zorvan::Audio
