// The stored form of a difficulty.
#include "savedata/Difficulty.h"

#include "engine/XmlRecord.h"

namespace Zorvan::GuitarGame::SaveData {

// Maps a difficulty to its stored names; note that difficultyLevel is written as the attribute
// "name" and the stages as "Stage" items.
void Difficulty::Schema(Engine::XmlSchema<Difficulty>& s) {
  s.Root("Difficulty");
  s.Attribute("bonusStreak", &Difficulty::bonusStreak);
  s.Attribute("name", &Difficulty::difficultyLevel);
  s.Attribute("fallingTimeDots", &Difficulty::fallingTimeDots);
  s.List("Stage", &Difficulty::Stages);
}

}  // namespace Zorvan::GuitarGame::SaveData
