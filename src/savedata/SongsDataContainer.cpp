// Loading the packaged song catalogue.
#include "savedata/SongsDataContainer.h"

#include "savedata/Constants.h"
#include "savedata/SerializationExtensions.h"

namespace Zorvan::GuitarGame::SaveData {

std::optional<SongsDataContainer> SongsDataContainer::LoadSongsFromXml() {
  return SerializationExtensions::XmlDeserializeFromFile<SongsDataContainer>(
      Constants::songsDataXMLPath);
}

}  // namespace Zorvan::GuitarGame::SaveData
