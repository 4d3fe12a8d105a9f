// Loading the packaged stage and level layout.
#include "savedata/GameDataContainer.h"

#include "engine/LimitedLog.h"
#include "engine/XmlRecord.h"
#include "savedata/Constants.h"
#include "savedata/SerializationExtensions.h"
#include "savedata/ValueRanges.h"

namespace Zorvan::GuitarGame::SaveData {

// Loads the packaged layout and brings its numbers into range before handing it out. CheckValues()
// can also be called on a layout from elsewhere, with `source` naming it in the log.
void GameDataContainer::Schema(Engine::XmlSchema<GameDataContainer>& s) {
  s.Root("GameData");
  s.Array("DifficultyCollection", "Difficulty", &GameDataContainer::difficultyCollection);
}

std::optional<GameDataContainer> GameDataContainer::LoadDialogsFromXml() {
  std::optional<GameDataContainer> layout =
      SerializationExtensions::XmlDeserializeFromFile<GameDataContainer>(
          Constants::gameDataXMLPath);
  if (layout) layout->CheckValues(Constants::gameDataXMLPath);
  return layout;
}

// Changes the values in place, from each difficulty's tuning down to its levels' results. One log
// is shared by the whole walk, so the changes are gathered under a single heading.
void GameDataContainer::CheckValues(std::string_view source) {
  Engine::LimitedLog log(Engine::LogLevel::Error, std::string(source) + ": values out of range");
  for (Difficulty& difficulty : difficultyCollection) {
    ValueRanges::CheckTuning(difficulty, source, log);
    for (Stage& stage : difficulty.Stages)
      for (Level& level : stage.Levels) ValueRanges::CheckResults(level, source, log);
  }
}

}  // namespace Zorvan::GuitarGame::SaveData
