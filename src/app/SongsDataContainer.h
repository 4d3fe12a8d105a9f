// The packaged song catalogue.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/Song.h"
#include "engine/XmlRecord.h"

namespace Zorvan::GuitarGame::SaveData {

struct SongsDataContainer {
  std::vector<Song> Songs;

  // A fresh copy of "XmlData/SongsData" on every call, its values in range; none when it
  // cannot be read.
  static std::optional<SongsDataContainer> LoadSongsFromXml();
  // Brings every number into the range the game relies on, logging each change with `source`.
  void CheckValues(std::string_view source);

  static void Schema(Engine::XmlSchema<SongsDataContainer>& s) {
    s.Root("SongsData");
    s.Array("SongsDataContainer", "Song", &SongsDataContainer::Songs);
  }
};

}  // namespace Zorvan::GuitarGame::SaveData
