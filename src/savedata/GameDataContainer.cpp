// Loading the packaged stage and level layout.
#include "savedata/GameDataContainer.h"

#include "savedata/Constants.h"
#include "savedata/SerializationExtensions.h"

namespace Zorvan::GuitarGame::SaveData {

std::optional<GameDataContainer> GameDataContainer::LoadDialogsFromXml() {
  return SerializationExtensions::XmlDeserializeFromFile<GameDataContainer>(
      Constants::gameDataXMLPath);
}

}  // namespace Zorvan::GuitarGame::SaveData
