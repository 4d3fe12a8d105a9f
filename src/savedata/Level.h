// One level of a stage (a pin on the map): its song and the player's best run on it.
#pragma once

#include <optional>
#include <string>

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

struct Level {
  int BestCombo = 0;
  int BestHitGood = 0;
  int BestHitGreat = 0;
  int BestHitMiss = 0;
  int BestHitOk = 0;
  int BestHitPerfect = 0;
  float BestHitRate = 0;
  int BestScore = 0;  // 0: never finished
  int id = 0;         // unique over all difficulties
  bool IsPerfect = false;
  bool IsPresentUnlocking = false;
  bool IsScoreSynced = true;  // nothing to report until a best score arrives
  bool IsUnlock = false;
  bool IsWasOpened = false;
  int SongId = 0;
  int Stars = 0;
  std::optional<std::string> Title;

  static void Schema(Engine::XmlSchema<Level>& s);
};

}  // namespace Zorvan::GuitarGame::SaveData
