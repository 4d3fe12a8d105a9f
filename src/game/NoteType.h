// The kinds of chart entries.
#pragma once

#include <cstdint>

namespace Zorvan::GuitarGame::Game {

enum class NoteType : std::int32_t {
  SingleNote = 0,
  ChordNote = 1,
  LongNote = 2,
  JumpNoteStart = 3,
  JumpNoteEnd = 4,
};

}  // namespace Zorvan::GuitarGame::Game
