// The start of a slide from one lane to the next.
#pragma once

#include <cstdint>

#include "game/NoteLong.h"

namespace Zorvan::GuitarGame::Game {

class NoteJumpStart : public NoteLong {
 public:
  enum class JumpDirection : std::int32_t { Left = 0, Right = 1 };

  NoteJumpStart() : NoteLong(NoteType::JumpNoteStart) {}

  // The side the slide leaves to.
  JumpDirection jumpDirection = JumpDirection::Left;
};

}  // namespace Zorvan::GuitarGame::Game
