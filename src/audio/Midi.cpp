// Note names over the twelve pitch classes, octaves counted from 0.
#include "audio/Midi.h"

#include <array>

namespace Zorvan::Audio {

std::string Midi::getKeyType(int note) {
  static constexpr std::array<const char*, 12> NAMES = {"C", "Ch", "D", "Dh", "E", "F",
                                                        "Fh", "G", "Gh", "A", "Ah", "B"};
  if (note < 0 || note > 127) return "fail";
  return NAMES[static_cast<std::size_t>(note % 12)] + std::to_string(note / 12);
}

}  // namespace Zorvan::Audio
