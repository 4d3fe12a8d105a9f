// Loading the packaged stage and level layout.
#include "savedata/GameDataContainer.h"

#include "engine/XmlRecord.h"
#include "savedata/Constants.h"
#include "savedata/SerializationExtensions.h"

namespace Zorvan::GuitarGame::SaveData {

void GameDataContainer::Schema(Engine::XmlSchema<GameDataContainer>& s) {
  s.Root("GameData");
  s.Array("DifficultyCollection", "Difficulty", &GameDataContainer::difficultyCollection);
}

std::optional<GameDataContainer> GameDataContainer::LoadDialogsFromXml() {
  return SerializationExtensions::XmlDeserializeFromFile<GameDataContainer>(
      Constants::gameDataXMLPath);
}

}  // namespace Zorvan::GuitarGame::SaveData
