// Loading the packaged song catalogue.
#include "app/SongsDataContainer.h"

#include "app/Constants.h"
#include "app/SerializationExtensions.h"

namespace Zorvan::GuitarGame::SaveData {

std::optional<SongsDataContainer> SongsDataContainer::LoadSongsFromXml() {
  return SerializationExtensions::XmlDeserializeFromFile<SongsDataContainer>(
      Constants::songsDataXMLPath);
}

}  // namespace Zorvan::GuitarGame::SaveData
