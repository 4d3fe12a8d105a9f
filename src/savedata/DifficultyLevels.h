// The three difficulties of the game, in campaign order, as the stored records name them.
#pragma once

#include <span>

#include "engine/XmlRecord.h"

namespace Zorvan::GuitarGame::Game {

// The game model exposes this as GameModel::DifficultyLevels; it lives on its own so that the
// stored records can name it without depending on the model.
enum class DifficultyLevels { Easy = 0, Normal = 1, Hard = 2 };

inline std::span<const Engine::XmlEnumName<DifficultyLevels>> XmlEnumNames(DifficultyLevels) {
  static constexpr Engine::XmlEnumName<DifficultyLevels> NAMES[] = {
      {DifficultyLevels::Easy, "Easy"},
      {DifficultyLevels::Normal, "Normal"},
      {DifficultyLevels::Hard, "Hard"}};
  return NAMES;
}

}  // namespace Zorvan::GuitarGame::Game
