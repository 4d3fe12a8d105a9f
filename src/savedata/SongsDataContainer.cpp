// Loading the packaged song catalogue.
#include "savedata/SongsDataContainer.h"

#include "engine/XmlRecord.h"
#include "savedata/Constants.h"
#include "savedata/SerializationExtensions.h"

namespace Zorvan::GuitarGame::SaveData {

void SongsDataContainer::Schema(Engine::XmlSchema<SongsDataContainer>& s) {
  s.Root("SongsData");
  s.Array("SongsDataContainer", "Song", &SongsDataContainer::Songs);
}

std::optional<SongsDataContainer> SongsDataContainer::LoadSongsFromXml() {
  return SerializationExtensions::XmlDeserializeFromFile<SongsDataContainer>(
      Constants::songsDataXMLPath);
}

}  // namespace Zorvan::GuitarGame::SaveData
