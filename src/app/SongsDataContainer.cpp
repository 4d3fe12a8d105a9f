// Loading the packaged song catalogue.
#include "app/SongsDataContainer.h"

#include "app/Constants.h"
#include "app/SerializationExtensions.h"
#include "engine/LimitedLog.h"
#include "savedata/ValueRanges.h"

namespace Zorvan::GuitarGame::SaveData {

// Loads the packaged song catalogue and passes it through CheckValues before handing it out, so
// callers get either corrected tuning values or nothing.
std::optional<SongsDataContainer> SongsDataContainer::LoadSongsFromXml() {
  std::optional<SongsDataContainer> catalogue =
      SerializationExtensions::XmlDeserializeFromFile<SongsDataContainer>(
          Constants::songsDataXMLPath);
  if (catalogue) catalogue->CheckValues(Constants::songsDataXMLPath);
  return catalogue;
}

void SongsDataContainer::CheckValues(std::string_view source) {
  Engine::LimitedLog log(Engine::LogLevel::Error, std::string(source) + ": values out of range");
  // Songs are taken by reference so that corrections stay in the catalogue, and they share one
  // log.
  for (Song& song : Songs) ValueRanges::CheckTuning(song, source, log);
}

}  // namespace Zorvan::GuitarGame::SaveData
