// A note that is held for its length.
#pragma once

#include "game/Note.h"

namespace Zorvan::GuitarGame::Game {

class NoteLong : public Note {
 public:
  NoteLong() : Note(NoteType::LongNote) {}
  void TouchDown() {}
  void TouchUp() {}

 protected:
  explicit NoteLong(NoteType kind) : Note(kind) {}
};

}  // namespace Zorvan::GuitarGame::Game
