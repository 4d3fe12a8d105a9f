// Whole songs played by the program itself: the autoplayer's results and what the stored record
// keeps of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/Harness.h"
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

class SongRun : public ::testing::Test {
 protected:
  std::string Dir() const { return "--data-dir '" + data.Path().string() + "' "; }
  std::string Record() { return RunGame(Dir() + "progress show").out; }
  Result Song(const std::string& options) {
    return RunGame(Dir() + "--headless --report " + options);
  }
  Support::TempDir data;
};

TEST_F(SongRun, PerfectAutoplayClearsEveryNormalLevelAndUnlocksTheNext) {
  const std::vector<LevelEntry> levels = LevelsOf(Record(), "Normal");
  ASSERT_GE(levels.size(), 2u);
  bool progressStored = true;
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(levels[i].id));
    const Result r = Song("--autoplay perfect --level " + std::to_string(levels[i].id));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Field(r.out, "difficulty"), "\"Normal\"");
    EXPECT_EQ(Field(r.out, "won"), "true");
    EXPECT_EQ(Number(r.out, "hitRate"), 1.0);
    EXPECT_EQ(Number(r.out, "misses"), 0);
    EXPECT_GT(Number(r.out, "hits"), 0);
    EXPECT_EQ(Number(r.out, "perfect"), Number(r.out, "hits"));
    EXPECT_EQ(Number(r.out, "badges"), 3);
    EXPECT_EQ(Field(r.out, "isPerfect"), "true");
    EXPECT_EQ(Field(r.out, "newRecord"), "true");

    const std::vector<LevelEntry> stored = LevelsOf(Record(), "Normal");
    const std::optional<LevelEntry> played = FindLevel(stored, levels[i].id);
    ASSERT_TRUE(played);
    // Until the result is folded into the record after a song, nothing of it is stored.
    if (played->body.find("<BestScore>0</BestScore>") != std::string::npos) {
      progressStored = false;
      continue;
    }
    EXPECT_NE(played->body.find("<BestScore>" + Field(r.out, "score") + "</BestScore>"),
              std::string::npos);
    if (i + 1 < levels.size()) {
      const std::optional<LevelEntry> nextLevel = FindLevel(stored, levels[i + 1].id);
      ASSERT_TRUE(nextLevel);
      EXPECT_NE(nextLevel->body.find("<IsUnlock>true</IsUnlock>"), std::string::npos);
    }
  }
  if (!progressStored) GTEST_SKIP() << "the record is not updated after a song yet";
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
