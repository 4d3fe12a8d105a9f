// Every packaged file under assets/ loads cleanly: scenes and templates through the engine's
// loader, the song catalogue and the layout through their records, with the layout's rules.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/XmlRecord.h"
#include "savedata/Constants.h"
#include "savedata/GameDataContainer.h"
#include "savedata/ServiceSettings.h"
#include "savedata/SongsDataContainer.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using namespace Zorvan::GuitarGame::SaveData;
using Zorvan::GuitarGame::Game::DifficultyLevels;

// The assets as the game loads them: the hand-made ones and what the build generates.
const fs::path ASSETS = GG_BUILD_ASSETS_DIR;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void CheckSongs(const std::string& text, std::set<int>& songIds) {
  std::string error;
  std::optional<SongsDataContainer> songs = Engine::XmlRead<SongsDataContainer>(text, &error);
  ASSERT_TRUE(songs) << error;
  ASSERT_FALSE(songs->Songs.empty());
  for (const Song& song : songs->Songs) {
    EXPECT_TRUE(songIds.insert(song.id).second) << "song id " << song.id << " twice";
    EXPECT_TRUE(song.AudioFileName && song.GuitarAudioFileName && song.MidiFileName && song.Title)
        << "song " << song.id;
  }
  // Songs are numbered from 1 in campaign order.
  EXPECT_EQ(*songIds.begin(), 1);
  EXPECT_EQ(*songIds.rbegin(), static_cast<int>(songIds.size()));
}

void CheckLayout(const std::string& text, const std::set<int>& songIds) {
  std::string error;
  std::optional<GameDataContainer> layout = Engine::XmlRead<GameDataContainer>(text, &error);
  ASSERT_TRUE(layout) << error;
  const std::vector<DifficultyLevels> order = {DifficultyLevels::Easy, DifficultyLevels::Normal,
                                               DifficultyLevels::Hard};
  ASSERT_EQ(layout->difficultyCollection.size(), order.size());
  std::set<int> stageIds, levelIds;
  for (std::size_t d = 0; d < order.size(); ++d) {
    const Difficulty& difficulty = layout->difficultyCollection[d];
    EXPECT_EQ(difficulty.difficultyLevel, order[d]);
    EXPECT_GT(difficulty.bonusStreak, 0);
    EXPECT_GT(difficulty.fallingTimeDots, 0.f);
    EXPECT_FALSE(difficulty.Stages.empty());
    for (const Stage& stage : difficulty.Stages) {
      EXPECT_TRUE(stageIds.insert(stage.id).second) << "stage id " << stage.id << " twice";
      EXPECT_TRUE(stage.name) << "stage " << stage.id;
      EXPECT_FALSE(stage.Levels.empty()) << "stage " << stage.id;
      for (const Level& level : stage.Levels) {
        EXPECT_TRUE(levelIds.insert(level.id).second) << "level id " << level.id << " twice";
        EXPECT_TRUE(songIds.count(level.SongId))
            << "level " << level.id << " song " << level.SongId;
        EXPECT_EQ(level.BestScore, 0) << "level " << level.id;
        EXPECT_FALSE(level.IsUnlock) << "level " << level.id;  // a new record unlocks
      }
    }
  }
}

TEST(Assets, EveryPackagedFileLoads) {
  ASSERT_TRUE(fs::is_directory(ASSETS)) << ASSETS;
  Support::Harness harness;
  Engine::Resources::SetRoot(ASSETS.string());

  std::set<int> songIds;
  CheckSongs(ReadFile(ASSETS / "XmlData/SongsData.xml"), songIds);
  CheckLayout(ReadFile(ASSETS / "XmlData/GameData.xml"), songIds);

  int scenes = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ASSETS)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), ASSETS).generic_string();
    Engine::LogCapture log;
    if (EndsWith(relative, ".scene.xml")) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(Engine::SceneManager::LoadSceneFromText(
          ReadFile(entry.path()), name.substr(0, name.size() - 10), relative))
          << relative;
      ++scenes;
    } else if (EndsWith(relative, ".template.xml")) {
      EXPECT_NE(Engine::LoadTemplate(relative.substr(0, relative.size() - 13)), nullptr)
          << relative;
    } else if (EndsWith(relative, ".xml")) {
      // Data whose records live elsewhere: at least well-formed.
      pugi::xml_document document;
      EXPECT_TRUE(document.load_file(entry.path().c_str())) << relative;
    }
    for (const Engine::LogEntry& e : log.Entries())
      EXPECT_NE(e.level, Engine::LogLevel::Error) << relative << ": " << e.text;
  }
  EXPECT_GE(scenes, 2);
}

// Every scene the game goes to is packaged: the menu button of the game scene leads to the map,
// and a missing one would leave the player on the pause or result view.
TEST(Assets, EveryScenePlayersReachIsPackaged) {
  using Names = Zorvan::GuitarGame::Constants::SceneNames;
  for (const char* name : {Names::SPLASH_SCREEN, Names::MAIN_MENU, Names::MAP, Names::GAME})
    EXPECT_TRUE(fs::is_regular_file(ASSETS / "Scenes" / (std::string(name) + ".scene.xml"))) << name;
}

// The packaged settings name only our own pages, on https, so nothing else is ever opened.
TEST(Assets, PackagedSettingsOpenOnlyOurOwnSecurePages) {
  Support::Harness harness;
  Engine::Resources::SetRoot(ASSETS.string());
  const ServiceSettings settings = ServiceSettings::Packaged();
  for (const std::string* page : {&settings.rateUsUrl, &settings.moreAppsUrl, &settings.webPageUrl,
                                  &settings.socialPageUrl, &settings.socialPageAppUrl}) {
    EXPECT_EQ(page->rfind("https://", 0), 0u) << *page;
    EXPECT_NE(page->find(".example.com"), std::string::npos) << *page;
  }
  EXPECT_EQ(settings.gameService, "local");
  EXPECT_EQ(settings.adProvider, "house");
}

}  // namespace
