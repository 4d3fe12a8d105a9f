// The packaged stage and level layout: every difficulty with its stages and levels.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "savedata/Difficulty.h"

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

struct GameDataContainer {
  std::vector<Difficulty> difficultyCollection;

  // A fresh copy of "XmlData/GameData" on every call, its values in range; none when it cannot
  // be read.
  static std::optional<GameDataContainer> LoadDialogsFromXml();
  // Brings every number into the range the game relies on, logging each change with `source`.
  void CheckValues(std::string_view source);

  static void Schema(Engine::XmlSchema<GameDataContainer>& s);
};

}  // namespace Zorvan::GuitarGame::SaveData
