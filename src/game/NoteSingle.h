// A note that is tapped once.
#pragma once

#include "game/Note.h"

namespace Zorvan::GuitarGame::Game {

class NoteSingle : public Note {
 public:
  NoteSingle() : Note(NoteType::SingleNote) {}
  void TouchDown() {}
  void TouchUp() {}
};

}  // namespace Zorvan::GuitarGame::Game
