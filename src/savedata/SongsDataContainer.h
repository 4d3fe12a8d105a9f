// The packaged song catalogue.
#pragma once

#include <optional>
#include <vector>

#include "engine/XmlRecord.h"
#include "savedata/Song.h"

namespace Zorvan::GuitarGame::SaveData {

struct SongsDataContainer {
  std::vector<Song> Songs;

  // A fresh copy of "XmlData/SongsData" on every call; none when it cannot be read.
  static std::optional<SongsDataContainer> LoadSongsFromXml();

  static void Schema(Engine::XmlSchema<SongsDataContainer>& s) {
    s.Root("SongsData");
    s.Array("SongsDataContainer", "Song", &SongsDataContainer::Songs);
  }
};

}  // namespace Zorvan::GuitarGame::SaveData
