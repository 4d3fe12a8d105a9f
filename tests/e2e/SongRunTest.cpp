// Whole songs played by the program itself: the autoplayer's results, their scores against the
// charts, and what the stored record keeps of them.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/CleanRunScore.h"
#include "support/Harness.h"
#include "support/MidiChart.h"
#include "support/RunProgram.h"

namespace {

using Result = Support::ProgramResult;

Result RunGame(const std::string& arguments, const std::string& input = {}) {
  return Support::RunProgram(GG_GAME_BINARY, arguments, input);
}

// One field of the result line, as its text ("true", "0.5", "\"Normal\"").
std::string Field(const std::string& json, const std::string& name) {
  const std::regex pattern("\"" + name + "\":(\"[^\"]*\"|[^,}]+)");
  std::smatch m;
  return std::regex_search(json, m, pattern) ? m[1].str() : std::string();
}
double Number(const std::string& json, const std::string& name) {
  const std::string text = Field(json, name);
  return text.empty() ? -1 : std::stod(text);
}

struct LevelEntry {
  int id;
  std::string body;  // the level's element in the stored record
};

// The levels of one difficulty in their order, from `progress show`.
std::vector<LevelEntry> LevelsOf(const std::string& record, const std::string& difficulty) {
  std::vector<LevelEntry> levels;
  const size_t start = record.find("<Difficulty ");
  for (size_t at = start; at != std::string::npos; at = record.find("<Difficulty ", at + 1)) {
    const size_t end = record.find("</Difficulty>", at);
    const size_t open = record.find('>', at);
    if (record.substr(at, open - at).find("name=\"" + difficulty + "\"") == std::string::npos)
      continue;
    const std::string body = record.substr(at, end - at);
    const std::regex level("<Level id=\"(\\d+)\">([\\s\\S]*?)</Level>");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), level); it != std::sregex_iterator();
         ++it)
      levels.push_back({std::stoi((*it)[1].str()), (*it)[2].str()});
  }
  return levels;
}

std::optional<LevelEntry> FindLevel(const std::vector<LevelEntry>& levels, int id) {
  for (const LevelEntry& l : levels)
    if (l.id == id) return l;
  return std::nullopt;
}

// What the stored record says about one difficulty's levels and the songs they play.
struct LevelSong {
  int id = 0;
  std::string midiFileName;
  float noteLongThreshold = 0;
  bool availableSoon = false;
};
struct DifficultyPlan {
  int bonusStreak = 0;
  float fallingTime = 0;
  std::vector<LevelSong> levels;
};

DifficultyPlan PlanOf(const std::string& record, const std::string& difficulty) {
  DifficultyPlan plan;
  pugi::xml_document doc;
  if (!doc.load_buffer(record.data(), record.size(), pugi::parse_default, pugi::encoding_utf8))
    return plan;
  const pugi::xml_node root = doc.child("SaveGame");
  const pugi::xml_node songs = root.child("songsData");
  for (pugi::xml_node d : root.child("gameData").child("DifficultyCollection").children("Difficulty")) {
    if (d.attribute("name").as_string() != difficulty) continue;
    plan.bonusStreak = d.attribute("bonusStreak").as_int();
    plan.fallingTime = d.attribute("fallingTimeDots").as_float();
    for (pugi::xml_node stage : d.children("Stage"))
      for (pugi::xml_node level : stage.children("Level")) {
        LevelSong l;
        l.id = level.attribute("id").as_int();
        const std::string songId = level.child_value("SongId");
        const pugi::xml_node song = songs.find_node([&](pugi::xml_node n) {
          return std::string(n.name()) == "Song" && songId == n.attribute("id").as_string();
        });
        l.midiFileName = song.child_value("MidiFileName");
        l.noteLongThreshold = song.child("NoteLongThreshold").text().as_float();
        l.availableSoon = song.child("IsAvailableSoon").text().as_bool();
        plan.levels.push_back(l);
      }
  }
  return plan;
}

// The charts the program plays: its packaged assets next to it.
std::string ChartFile(const std::string& midiFileName, const std::string& suffix) {
  return (std::filesystem::path(GG_GAME_BINARY).parent_path() / ".." / "assets" / "Audio" /
          (midiFileName + " " + suffix + ".mid"))
      .string();
}

// The headless program's output rate (also its songs' rate) and frame step, which the chart
// times and the frames a hold spans follow. It starts a song's tracks on a frame (a whole second
// after one), so its song clock reads whole frames.
constexpr int PROGRAM_SAMPLE_RATE = 48000;
constexpr double PROGRAM_FRAME_STEP = 1.0 / 60;
constexpr int NORMAL_BONUS_COMBO_SCORE = 20;

class SongRun : public ::testing::Test {
 protected:
  std::string Dir() const { return "--data-dir '" + data.Path().string() + "' "; }
  std::string Record() { return RunGame(Dir() + "progress show").out; }
  Result Song(const std::string& options) {
    return RunGame(Dir() + "--headless --report " + options);
  }
  Support::TempDir data;
};

TEST_F(SongRun, PerfectAutoplayClearsEveryNormalLevelForTheChartsScoreAndUnlocksTheNext) {
  const DifficultyPlan plan = PlanOf(Record(), "Normal");
  ASSERT_GE(plan.levels.size(), 2u);
  ASSERT_GT(plan.bonusStreak, 0);
  int played = 0;
  for (size_t i = 0; i < plan.levels.size(); ++i) {
    const LevelSong& level = plan.levels[i];
    if (level.availableSoon) continue;
    SCOPED_TRACE("level " + std::to_string(level.id));
    const Result r = Song("--autoplay perfect --level " + std::to_string(level.id));
    ASSERT_EQ(r.status, 0) << r.out;
    ++played;
    EXPECT_EQ(Field(r.out, "difficulty"), "\"Normal\"");
    EXPECT_EQ(Field(r.out, "ended"), "true");
    EXPECT_EQ(Field(r.out, "won"), "true");
    EXPECT_EQ(Number(r.out, "hitRate"), 1.0);
    EXPECT_EQ(Number(r.out, "misses"), 0);
    EXPECT_EQ(Number(r.out, "perfect"), Number(r.out, "hits"));
    EXPECT_EQ(Number(r.out, "badges"), 3);
    EXPECT_EQ(Field(r.out, "isPerfect"), "true");
    EXPECT_EQ(Field(r.out, "newRecord"), "true");
    // The perfect popup, then the new-record popup, each closed by a tap on it.
    EXPECT_EQ(Number(r.out, "popupTaps"), 2);

    Support::MidiChartRules chartRules;
    chartRules.sampleRate = PROGRAM_SAMPLE_RATE;
    chartRules.noteLongThreshold = level.noteLongThreshold;
    chartRules.fallingTime = plan.fallingTime;
    const auto chart = Support::ReadMidiChartFile(ChartFile(level.midiFileName, "normal"), chartRules);
    ASSERT_TRUE(chart) << ChartFile(level.midiFileName, "normal");
    Support::ScoringRules rules;
    rules.frameStep = PROGRAM_FRAME_STEP;
    rules.bonusStreak = plan.bonusStreak;
    rules.bonusComboScore = NORMAL_BONUS_COMBO_SCORE;
    rules.sampleRate = PROGRAM_SAMPLE_RATE;
    const Support::RunScore expected = Support::CleanRunScores(*chart, rules).front();
    EXPECT_EQ(Number(r.out, "hits"), expected.hits);
    if (Number(r.out, "score") != expected.score) {
      // Whether the clock's phase could explain it: the scores every phase would give.
      rules.sampleRate = 0;
      std::string all;
      for (const Support::RunScore& x : Support::CleanRunScores(*chart, rules)) all += " " + std::to_string(x.score);
      ADD_FAILURE() << "score " << Field(r.out, "score") << ", from the chart "
                    << Support::ToString(expected) << "; at any phase of the clock:" << all;
    }

    const std::vector<LevelEntry> stored = LevelsOf(Record(), "Normal");
    const std::optional<LevelEntry> kept = FindLevel(stored, level.id);
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->body.find("<BestScore>" + Field(r.out, "score") + "</BestScore>"), std::string::npos);
    EXPECT_NE(kept->body.find("<Stars>3</Stars>"), std::string::npos);
    if (i + 1 < plan.levels.size()) {
      const std::optional<LevelEntry> nextLevel = FindLevel(stored, plan.levels[i + 1].id);
      ASSERT_TRUE(nextLevel);
      EXPECT_NE(nextLevel->body.find("<IsUnlock>true</IsUnlock>"), std::string::npos);
    }
  }
  EXPECT_GE(played, 2);
}

TEST_F(SongRun, ARunCutShortReportsTheResultSoFarAndStoresNothing) {
  const Result r = Song("--autoplay perfect --seconds 25");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(Field(r.out, "ended"), "false");
  EXPECT_EQ(Field(r.out, "won"), "false");
  EXPECT_EQ(Field(r.out, "newRecord"), "false");
  EXPECT_GT(Number(r.out, "hits"), 0);
  EXPECT_EQ(Number(r.out, "misses"), 0);
  EXPECT_EQ(Record().find("<BestScore>" + Field(r.out, "score") + "</BestScore>"), std::string::npos);
}

TEST_F(SongRun, HumanAutoplayMissesSomeAndDiffersBySeed) {
  std::set<std::string> results;
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Support::TempDir own;
    const Result r = RunGame("--data-dir '" + own.Path().string() +
                             "' --headless --report --autoplay human:" + std::to_string(seed));
    ASSERT_EQ(r.status, 0) << r.out;
    const double rate = Number(r.out, "hitRate");
    EXPECT_GE(rate, 0.7);
    EXPECT_LE(rate, 0.98);
    EXPECT_GT(Number(r.out, "misses"), 0);
    // No perfect popup; the new-record one (a first score) is tapped closed.
    EXPECT_EQ(Number(r.out, "popupTaps"), 1);
    results.insert(Field(r.out, "score") + "/" + Field(r.out, "hitRate"));
  }
  EXPECT_EQ(results.size(), 3u);
  // The same seed plays the same game.
  Support::TempDir again;
  const Result first = RunGame("--data-dir '" + again.Path().string() + "' --headless --report --autoplay human:2");
  Support::TempDir again2;
  const Result second = RunGame("--data-dir '" + again2.Path().string() + "' --headless --report --autoplay human:2");
  EXPECT_EQ(first.out, second.out);
}

TEST_F(SongRun, HumanAutoplaySwipesForPowerUpsWhenTheRecordHasThemOn) {
  // The prompts that unlock power-ups come later: the record is seeded with them on.
  std::string record = Record();
  for (const std::string name : {"SlowTime", "ClearWay", "DoubleScore"}) {
    for (const std::string flag : {"Unlocked", "On"}) {
      const std::string key = "is" + name + flag;
      record = std::regex_replace(record, std::regex("<" + key + ">false"), "<" + key + ">true");
    }
  }
  ASSERT_EQ(RunGame(Dir() + "prefs set SaveGame", record).status, 0);
  ASSERT_NE(Record().find("<isClearWayOn>true</isClearWayOn>"), std::string::npos);
  const Result r = Song("--autoplay human:7");
  ASSERT_EQ(r.status, 0);
  EXPECT_GT(Number(r.out, "powerUpSwipes"), 0);
  EXPECT_GE(Number(r.out, "hitRate"), 0.7);
  // The perfect player never needs them.
  EXPECT_EQ(Number(Song("--autoplay perfect").out, "powerUpSwipes"), 0);
}

TEST_F(SongRun, TheChosenLevelIsPlayedOnItsOwnDifficulty) {
  const std::vector<LevelEntry> hard = LevelsOf(Record(), "Hard");
  ASSERT_FALSE(hard.empty());
  // --difficulty alone: that difficulty's current level, its first on a new record.
  Result r = Song("--autoplay perfect --difficulty Hard");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(Field(r.out, "difficulty"), "\"Hard\"");
  EXPECT_EQ(Number(r.out, "level"), hard.front().id);
  // --level on another difficulty makes it the current one.
  const std::vector<LevelEntry> easy = LevelsOf(Record(), "Easy");
  ASSERT_FALSE(easy.empty());
  r = Song("--autoplay perfect --level " + std::to_string(easy.front().id));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(Field(r.out, "difficulty"), "\"Easy\"");
  EXPECT_NE(Record().find("<currentdifficultyLevel>Easy</currentdifficultyLevel>"), std::string::npos);
  // An unknown level is refused, with no result.
  r = Song("--autoplay perfect --level 987654");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out, "");
}

}  // namespace
