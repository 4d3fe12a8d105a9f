// One difficulty of the layout: its tuning values and its stages in campaign order.
#pragma once

#include <vector>

#include "engine/XmlRecord.h"
#include "savedata/DifficultyLevels.h"
#include "savedata/Stage.h"

namespace Zorvan::GuitarGame::SaveData {

struct Difficulty {
  int bonusStreak = 0;  // notes per streak bonus
  Game::DifficultyLevels difficultyLevel = Game::DifficultyLevels::Easy;
  float fallingTimeDots = 0;  // seconds a note travels before it must be hit
  std::vector<Stage> Stages;

  static void Schema(Engine::XmlSchema<Difficulty>& s) {
    s.Root("Difficulty");
    s.Attribute("bonusStreak", &Difficulty::bonusStreak);
    s.Attribute("name", &Difficulty::difficultyLevel);
    s.Attribute("fallingTimeDots", &Difficulty::fallingTimeDots);
    s.List("Stage", &Difficulty::Stages);
  }
};

}  // namespace Zorvan::GuitarGame::SaveData
