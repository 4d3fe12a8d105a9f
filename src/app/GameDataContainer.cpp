// Loading the packaged stage and level layout.
#include "app/GameDataContainer.h"

#include "app/Constants.h"
#include "app/SerializationExtensions.h"

namespace Zorvan::GuitarGame::SaveData {

std::optional<GameDataContainer> GameDataContainer::LoadDialogsFromXml() {
  return SerializationExtensions::XmlDeserializeFromFile<GameDataContainer>(
      Constants::gameDataXMLPath);
}

}  // namespace Zorvan::GuitarGame::SaveData
