// The end of a slide from one lane to the next.
#pragma once

#include "game/Note.h"

namespace Zorvan::GuitarGame::Game {

class NoteJumpEnd : public Note {
 public:
  NoteJumpEnd() : Note(NoteType::JumpNoteEnd) {}
};

}  // namespace Zorvan::GuitarGame::Game
