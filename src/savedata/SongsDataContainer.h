// The packaged song catalogue.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "savedata/Song.h"

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

struct SongsDataContainer {
  std::vector<Song> Songs;

  // A fresh copy of "XmlData/SongsData" on every call, its values in range; none when it
  // cannot be read.
  static std::optional<SongsDataContainer> LoadSongsFromXml();
  // Brings every number into the range the game relies on, logging each change with `source`.
  void CheckValues(std::string_view source);

  static void Schema(Engine::XmlSchema<SongsDataContainer>& s);
};

}  // namespace Zorvan::GuitarGame::SaveData
