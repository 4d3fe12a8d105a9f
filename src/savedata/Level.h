// One level of a stage (a pin on the map): its song and the player's best run on it.
#pragma once

#include <optional>
#include <string>

#include "engine/XmlRecord.h"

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

  static void Schema(Engine::XmlSchema<Level>& s) {
    s.Root("Level");
    s.Element("BestCombo", &Level::BestCombo);
    s.Element("BestHitGood", &Level::BestHitGood);
    s.Element("BestHitGreat", &Level::BestHitGreat);
    s.Element("BestHitMiss", &Level::BestHitMiss);
    s.Element("BestHitOk", &Level::BestHitOk);
    s.Element("BestHitPerfect", &Level::BestHitPerfect);
    s.Element("BestHitRate", &Level::BestHitRate);
    s.Element("BestScore", &Level::BestScore);
    s.Attribute("id", &Level::id);
    s.Element("IsPerfect", &Level::IsPerfect);
    s.Element("IsPresentUnlocking", &Level::IsPresentUnlocking);
    s.Element("IsScoreSynced", &Level::IsScoreSynced);
    s.Element("IsUnlock", &Level::IsUnlock);
    s.Element("IsWasOpened", &Level::IsWasOpened);
    s.Element("SongId", &Level::SongId);
    s.Element("Stars", &Level::Stars);
    s.Element("Title", &Level::Title);
  }
};

}  // namespace Zorvan::GuitarGame::SaveData
