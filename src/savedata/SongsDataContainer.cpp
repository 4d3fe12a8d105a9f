// Loading the packaged song catalogue.
#include "savedata/SongsDataContainer.h"

#include "engine/LimitedLog.h"
#include "engine/XmlRecord.h"
#include "savedata/Constants.h"
#include "savedata/SerializationExtensions.h"
#include "savedata/ValueRanges.h"

namespace Zorvan::GuitarGame::SaveData {

void SongsDataContainer::Schema(Engine::XmlSchema<SongsDataContainer>& s) {
  s.Root("SongsData");
  // The first name is the array's own element, the second that of each song in it.
  s.Array("SongsDataContainer", "Song", &SongsDataContainer::Songs);
}

std::optional<SongsDataContainer> SongsDataContainer::LoadSongsFromXml() {
  std::optional<SongsDataContainer> catalogue =
      SerializationExtensions::XmlDeserializeFromFile<SongsDataContainer>(
          Constants::songsDataXMLPath);
  // Values are corrected before the catalogue is handed out; one that could not be read is passed
  // on as none.
  if (catalogue) catalogue->CheckValues(Constants::songsDataXMLPath);
  return catalogue;
}

void SongsDataContainer::CheckValues(std::string_view source) {
  Engine::LimitedLog log(Engine::LogLevel::Error, std::string(source) + ": values out of range");
  // Songs are taken by reference because they are corrected in place: a GuitarVolume of 1.5
  // becomes 1.
  for (Song& song : Songs) ValueRanges::CheckTuning(song, source, log);
}

}  // namespace Zorvan::GuitarGame::SaveData
