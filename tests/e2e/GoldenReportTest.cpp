// The result of a fixed song, played headless by the program, byte for byte: any change to how a
// song plays (the chart builder, the note views, the judgement, the scoring, the autoplayer)
// shows up here. The song is a fixture of its own; the scenes and sounds are the packaged ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/XmlRecord.h"
#include "savedata/GameDataContainer.h"
#include "savedata/SongsDataContainer.h"
#include "support/Harness.h"
#include "support/RunProgram.h"
#include "support/SongFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace Zorvan::GuitarGame::SaveData;
using Zorvan::GuitarGame::Game::DifficultyLevels;

constexpr double TRACK_SECONDS = 27;

// Links every entry of `from` into `to`, but for the names the fixture writes itself.
void LinkAllBut(const fs::path& from, const fs::path& to, const std::set<std::string>& own) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    if (!own.count(entry.path().filename().string()))
      fs::create_symlink(entry.path(), to / entry.path().filename());
  }
}

GameDataContainer Layout() {
  GameDataContainer layout;
  int id = 1;
  for (DifficultyLevels d : {DifficultyLevels::Easy, DifficultyLevels::Normal, DifficultyLevels::Hard}) {
    Difficulty difficulty;
    difficulty.difficultyLevel = d;
    difficulty.bonusStreak = 5;
    difficulty.fallingTimeDots = 1.3f;
    Stage stage;
    stage.id = static_cast<int>(d) + 1;
    stage.name = "Golden Stage";
    for (int n = 0; n < 2; ++n, ++id) {
      Level level;
      level.id = id;
      level.SongId = 1;
      stage.Levels.push_back(level);
    }
    difficulty.Stages.push_back(stage);
    layout.difficultyCollection.push_back(difficulty);
  }
  return layout;
}

SongsDataContainer Catalogue() {
  Song song;
  song.id = 1;
  song.Title = "Golden";
  song.AudioFileName = "Golden";
  song.GuitarAudioFileName = "Golden guitar";
  song.MidiFileName = "Golden";
  song.BackgroundAtlas = "Backgrounds";
  song.BackgroundSprite = "Garage";
  song.GuitarVolume = 0.9f;
  song.NoteLongThreshold = 0.8f;
  SongsDataContainer songs;
  songs.Songs.push_back(song);
  return songs;
}

// Single notes every 0.45 s over the five lanes, every 7th held for 1.2 s, every 11th with a
// second lane as a chord.
std::vector<Support::ChartNote> Chart() {
  const int keys[] = {49, 50, 51, 59, 52};  // lanes 1, 2, 3, 4, 0
  std::vector<Support::ChartNote> notes;
  for (int i = 0; 2000 + i * 450 < 24000; ++i) {
    const double seconds = (2000 + i * 450) / 1000.0;
    notes.push_back({seconds, i % 7 == 6 ? 1.2 : 0.1, keys[i % 5]});
    if (i % 11 == 10) notes.push_back({seconds, 0.1, keys[(i + 2) % 5]});
  }
  return notes;
}

class GoldenReport : public testing::Test {
 protected:
  GoldenReport() {
    const fs::path built = GG_BUILD_ASSETS_DIR;
    const fs::path root = assets.Path();
    LinkAllBut(built, root, {"XmlData", "Audio"});
    LinkAllBut(built / "XmlData", root / "XmlData", {"GameData.xml", "SongsData.xml"});
    LinkAllBut(built / "Audio", root / "Audio", {"Music"});
    assets.Write("XmlData/GameData.xml", Engine::XmlWrite(Layout()));
    assets.Write("XmlData/SongsData.xml", Engine::XmlWrite(Catalogue()));
    Support::WriteChart(assets, "Golden", Chart());
    EXPECT_TRUE(Support::WriteTone(assets, "Audio/Music/Golden", TRACK_SECONDS, 0.25f));
    EXPECT_TRUE(Support::WriteTone(assets, "Audio/Music/Golden guitar", TRACK_SECONDS, 0.25f));
  }

  // The report line of level 1 played headless by `autoplay` on a new player's record.
  std::string Play(const std::string& autoplay) {
    Support::TempDir data;
    const Support::ProgramResult r = Support::RunProgram(
        GG_GAME_BINARY, "--headless --assets '" + assets.Path().string() +
                            "' --data-dir '" + data.Path().string() +
                            "' --level 1 --report --autoplay " + autoplay);
    EXPECT_EQ(r.status, 0) << autoplay;
    return r.out;
  }

  Support::TempDir assets;
};

TEST_F(GoldenReport, APerfectAndAHumanRunOfTheFixedSongGiveTheirResultsByteForByte) {
  EXPECT_EQ(Play("perfect"),
            "{\"level\":1,\"difficulty\":\"Easy\",\"ended\":true,\"won\":true,\"score\":2225,"
            "\"hitRate\":1.000000,\"perfect\":53,\"great\":0,\"good\":0,\"ok\":0,\"hits\":53,"
            "\"misses\":0,\"longestStreak\":49,\"badges\":3,\"isPerfect\":true,"
            "\"newRecord\":true,\"powerUpSwipes\":0,\"popupTaps\":2,\"promptTaps\":["
            "{\"prompt\":\"GameView/Canvas/CanvasTop/PerfectView\","
            "\"button\":\"GameView/Canvas/CanvasTop/PerfectView\"},"
            "{\"prompt\":\"GameView/Canvas/CanvasTop/NewRecordView\","
            "\"button\":\"GameView/Canvas/CanvasTop/NewRecordView\"}]}\n");
  EXPECT_EQ(Play("human:7"),
            "{\"level\":1,\"difficulty\":\"Easy\",\"ended\":true,\"won\":true,\"score\":685,"
            "\"hitRate\":0.762712,\"perfect\":45,\"great\":0,\"good\":0,\"ok\":0,\"hits\":45,"
            "\"misses\":14,\"longestStreak\":11,\"badges\":1,\"isPerfect\":false,"
            "\"newRecord\":true,\"powerUpSwipes\":0,\"popupTaps\":1,\"promptTaps\":["
            "{\"prompt\":\"GameView/Canvas/CanvasTop/NewRecordView\","
            "\"button\":\"GameView/Canvas/CanvasTop/NewRecordView\"}]}\n");
}

}  // namespace
