// `progress show`: the merged record as stored text, with nothing written to the store.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ProgressCommand.h"
#include "savedata/ProgressFixture.h"
#include "savedata/SerializationExtensions.h"

namespace ProgressTesting {
namespace {

using SE = SerializationExtensions;

class ProgressCommandTest : public ProgressFixture {
 protected:
  // Empties both streams first, so each call's checks see that call's text alone. The command is
  // handed no store; the tests prepare the record through the fixture's `store`.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunProgressCommand(args, out, err);
  }
  std::ostringstream out, err;
};

TEST_F(ProgressCommandTest, ShowPrintsTheMergedStoredRecord) {
  SaveGame played = NewRecord();
  played.GetLevel(102)->BestScore = 321;
  played.GetLevel(102)->IsUnlock = true;
  // An entry the packaged layout no longer has is dropped by the merge.
  Level dropped;
  // Level 77 exists just in the stored text, so finding it in the output would mean the merge had
  // kept it.
  dropped.id = 77;
  played.gameData->difficultyCollection[0].Stages[0].Levels.push_back(dropped);
  const std::string stored = SE::XmlSerializeToString(played);
  store.SetString("SaveGame", stored);

  ASSERT_EQ(Run({"show"}), 0);
  std::optional<SaveGame> shown = SE::XmlDeserializeFromString<SaveGame>(out.str());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->GetLevel(102)->BestScore, 321);
  EXPECT_EQ(shown->GetLevel(77), nullptr);
  // Parsing the output and serialising it again must give the same text, so nothing besides the
  // record, such as a heading or an extra line end, may be printed.
  EXPECT_EQ(SE::XmlSerializeToString(*shown), out.str());
  // The stored text still contains level 77: the merge affects what is shown, not what is saved.
  EXPECT_EQ(store.GetString("SaveGame"), std::optional<std::string>(stored));
}

TEST_F(ProgressCommandTest, ShowWithNothingReadableStoredPrintsANewPlayersRecordAndWritesNothing) {
  // The empty text stands for no key at all, as nothing is set for it; the other is XML cut off in
  // the middle.
  for (const char* text : {"", "<SaveGame><broken"}) {
    store.DeleteAll();
    if (*text) store.SetString("SaveGame", text);
    ASSERT_EQ(Run({"show"}), 0) << text;
    std::optional<SaveGame> shown = SE::XmlDeserializeFromString<SaveGame>(out.str());
    ASSERT_TRUE(shown) << text;
    EXPECT_TRUE(shown->GetLevel(1)->IsUnlock);
    // One key remains for the broken text and none for the absent one, so showing a new record did
    // not create an entry.
    EXPECT_EQ(store.Keys().size(), *text ? 1u : 0u) << text;
  }
}

TEST_F(ProgressCommandTest, UsageErrors) {
  // The first element spells out its type because the list's element type is deduced from it; a
  // bare `{}` there would not compile.
  for (std::vector<std::string> args : {std::vector<std::string>{}, {"list"}, {"show", "extra"}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
  }
}

}  // namespace
}  // namespace ProgressTesting
