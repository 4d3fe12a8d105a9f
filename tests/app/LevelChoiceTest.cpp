// The level the command line plays: by id on its own difficulty, the current level of a
// difficulty, and the refusals.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/LevelChoice.h"
#include "savedata/ProgressFixture.h"

namespace ProgressTesting {
namespace {

class LevelChoiceTest : public ProgressFixture {
 protected:
  // The catalogue is written before the record is built, so that the record is made with song 3
  // marked as still to come.
  LevelChoiceTest() {
    SongsDataContainer songs = StandardSongs();
    songs.Songs[2].IsAvailableSoon = true;  // song 3
    WriteSongs(songs);
    record = NewRecord();
  }
  SaveGame record;
};

TEST_F(LevelChoiceTest, ChoosesByIdOrByDifficultyAndMakesItsDifficultyCurrent) {
  // The current difficulty is checked for refusals too. An unknown id leaves it at Normal, but
  // level 3 is found and makes Easy current before its song is refused.
  const struct {
    const char* what;
    std::optional<int> level;
    std::string difficulty;
    int chosen;  // 0: none
    DifficultyLevels current;
    std::string error;
  } cases[] = {
      {"a level by id, on its own difficulty", 202, "", 202, DifficultyLevels::Hard, ""},
      {"the current level of a difficulty", std::nullopt, "Easy", 1, DifficultyLevels::Easy, ""},
      {"the record's current difficulty", std::nullopt, "", 101, DifficultyLevels::Normal, ""},
      {"an unknown id", 999, "", 0, DifficultyLevels::Normal, "no level 999"},
      {"a song still to come", 3, "", 0, DifficultyLevels::Easy, "level 3 has no playable song"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Choosing a level changes the record. Without a new one, the Hard set by the first row would
    // still be current in the third, which expects Normal.
    record = NewRecord();
    Zorvan::GuitarGame::CommandLine cl;
    cl.level = c.level;
    cl.difficulty = c.difficulty;
    std::string error;
    Level* level = Zorvan::GuitarGame::ChooseLevel(cl, record, error);
    EXPECT_EQ(level ? level->id : 0, c.chosen);
    if (level) {
      // The result points into the record that was passed in, so what is played and changed is the
      // player's own level.
      EXPECT_EQ(level, record.GetLevel(c.chosen));
    }
    EXPECT_EQ(record.currentdifficultyLevel, c.current);
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(LevelChoiceTest, ARecordWithoutLevelsHasNothingToPlay) {
  // A record built without NewRecord has no levels at all; this must end in a message and a null
  // result.
  SaveGame empty;
  Zorvan::GuitarGame::CommandLine cl;
  std::string error;
  EXPECT_EQ(Zorvan::GuitarGame::ChooseLevel(cl, empty, error), nullptr);
  EXPECT_EQ(error, "the progress record has no levels");
}

}  // namespace
}  // namespace ProgressTesting
