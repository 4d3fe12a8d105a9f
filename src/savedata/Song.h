// One entry of the song catalogue: audio, chart and leaderboard references, and the song's flags.
#pragma once

#include <optional>
#include <string>

#include "engine/XmlRecord.h"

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

  static void Schema(Engine::XmlSchema<Song>& s) {
    s.Root("Song");
    s.Element("AudioFileName", &Song::AudioFileName);
    s.Element("BackgroundAtlas", &Song::BackgroundAtlas);
    s.Element("BackgroundSprite", &Song::BackgroundSprite);
    s.Element("City", &Song::City);
    s.Element("GameCenterId", &Song::GameCenterId);
    s.Element("GoogleGamesId", &Song::GoogleGamesId);
    s.Element("GuitarAudioFileName", &Song::GuitarAudioFileName);
    s.Element("GuitarVolume", &Song::GuitarVolume);
    s.Attribute("id", &Song::id);
    s.Element("is3Badges", &Song::is3Badges);
    s.Element("IsAvailableSoon", &Song::IsAvailableSoon);
    s.Element("isPerfect", &Song::isPerfect);
    s.Element("MidiFileName", &Song::MidiFileName);
    s.Element("NoteLongThreshold", &Song::NoteLongThreshold);
    s.Element("Time", &Song::Time);
    s.Element("Title", &Song::Title);
  }
};

}  // namespace Zorvan::GuitarGame::SaveData
