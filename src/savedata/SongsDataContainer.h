// The packaged song catalogue.
#pragma once

#include <optional>
#include <vector>

#include "savedata/Song.h"

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

struct SongsDataContainer {
  std::vector<Song> Songs;

  // A fresh copy of "XmlData/SongsData" on every call; none when it cannot be read.
  static std::optional<SongsDataContainer> LoadSongsFromXml();

  static void Schema(Engine::XmlSchema<SongsDataContainer>& s);
};

}  // namespace Zorvan::GuitarGame::SaveData
