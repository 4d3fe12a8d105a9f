// One difficulty of the layout: its tuning values and its stages in campaign order.
#pragma once

#include <vector>

#include "savedata/DifficultyLevels.h"
#include "savedata/Stage.h"

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

struct Difficulty {
  int bonusStreak = 0;  // notes per streak bonus
  Game::DifficultyLevels difficultyLevel = Game::DifficultyLevels::Easy;
  float fallingTimeDots = 0;  // seconds a note travels before it must be hit
  std::vector<Stage> Stages;

  static void Schema(Engine::XmlSchema<Difficulty>& s);
};

}  // namespace Zorvan::GuitarGame::SaveData
