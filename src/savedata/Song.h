// One entry of the song catalogue: audio, chart and leaderboard references, and the song's flags.
#pragma once

#include <optional>
#include <string>

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

// Strings that a stored record may lack stay none, and none is not written back.
struct Song {
  std::optional<std::string> AudioFileName;
  std::optional<std::string> BackgroundAtlas;
  std::optional<std::string> BackgroundSprite;
  std::optional<std::string> City;
  std::optional<std::string> GameCenterId;
  std::optional<std::string> GoogleGamesId;
  std::optional<std::string> GuitarAudioFileName;
  float GuitarVolume = 0;
  int id = 0;
  bool is3Badges = false;
  bool IsAvailableSoon = false;
  bool isPerfect = false;
  std::optional<std::string> MidiFileName;
  float NoteLongThreshold = 0;
  std::optional<std::string> Time;
  std::optional<std::string> Title;

  static void Schema(Engine::XmlSchema<Song>& s);
};

}  // namespace Zorvan::GuitarGame::SaveData
