// The `prefs` command line: exact bytes out, all of stdin in, exit codes that scripts rely on.
#include <gtest/gtest.h>

#include <sstream>

#include "app/PrefsCommand.h"
#include "engine/MemoryStore.h"
#include "engine/SqliteStore.h"
#include "engine/kvstore/TempFolder.h"

namespace {

using Zorvan::GuitarGame::RunPrefsCommand;

// What one run leaves behind: its exit code and the whole text of each stream, kept apart so a
// test can tell output from error text.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class PrefsCommand : public testing::Test {
 protected:
  // Each call gets fresh streams but the same `store`, so a later command in a test sees what an
  // earlier one wrote. `args` starts at the subcommand; the word `prefs` is not part of it.
  Outcome Prefs(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    int code = RunPrefsCommand(args, store, in, out, err);
    return {code, out.str(), err.str()};
  }

  Engine::MemoryStore store;
};

TEST_F(PrefsCommand, SetThenGetGivesTheExactBytes) {
  // The length 9 is needed: 4 letters, the zero byte and 4 more letters. Without it the string
  // would end at the zero and hold just "zero".
  const std::string values[] = {"", "no newline", "two lines\n\n", std::string("zero\0byte", 9),
                                "<SaveGame>Grüße 🎸</SaveGame>\r\n"};
  for (const std::string& value : values) {
    Outcome set = Prefs({"set", "SaveGame"}, value);
    EXPECT_EQ(set.code, 0);
    EXPECT_EQ(set.out, "");
    EXPECT_EQ(store.GetString("SaveGame"), value);
    Outcome get = Prefs({"get", "SaveGame"});
    EXPECT_EQ(get.code, 0);
    // The comparison covers the full length, so bytes after the embedded zero and trailing line
    // ends count too.
    EXPECT_TRUE(get.out == value);
    EXPECT_EQ(get.err, "");
  }
}

TEST_F(PrefsCommand, GetOfAnAbsentKeyFails) {
  Outcome get = Prefs({"get", "SaveGame"});
  EXPECT_EQ(get.code, 1);
  EXPECT_EQ(get.out, "");
  // The message has to name the key that was not found.
  EXPECT_NE(get.err.find("SaveGame"), std::string::npos);
}

TEST_F(PrefsCommand, KeysAndDeleteAll) {
  store.SetString("SaveGame", "a");
  store.SetString("AchievementsProgress", "b");
  // A key with an empty value still exists and is listed. The expected order is by name, not by
  // insertion: SaveGame is set first and printed last.
  store.SetString("FirebaseData", "");
  EXPECT_EQ(Prefs({"keys"}).out, "AchievementsProgress\nFirebaseData\nSaveGame\n");

  Outcome deleteAll = Prefs({"delete-all"});
  EXPECT_EQ(deleteAll.code, 0);
  EXPECT_TRUE(store.Keys().empty());
  // Listing an empty store succeeds with no output, unlike `get` of an absent key, which exits
  // with 1.
  Outcome keys = Prefs({"keys"});
  EXPECT_EQ(keys.code, 0);
  EXPECT_EQ(keys.out, "");
}

TEST_F(PrefsCommand, WrongUsageChangesNothing) {
  store.SetString("SaveGame", "kept");
  const std::vector<std::string> usages[] = {
      {}, {"get"}, {"set"}, {"get", "a", "b"}, {"keys", "extra"}, {"delete-all", "now"}, {"drop"}};
  for (const auto& args : usages) {
    // Input is supplied even here, so a `set` without a key would have something to store; the
    // checks after the loop show that nothing was.
    Outcome run = Prefs(args, "input");
    // Wrong usage exits with 2, which scripts can tell from the 1 of an absent key.
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage"), std::string::npos);
  }
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"SaveGame"});
  EXPECT_EQ(store.GetString("SaveGame"), "kept");
}

TEST(PrefsCommandOnDisk, SetIsSavedForTheNextRun) {
  KvTest::TempFolder folder;
  const std::string file = Zorvan::GuitarGame::DefaultStoreFile(folder.path.string());
  std::ostringstream out;
  std::ostringstream err;
  {
    // The block destroys this store before the next one opens the same file, so the value read
    // below has to come from disk.
    Engine::SqliteStore store(file);
    std::istringstream in("Grüße 🎸");
    ASSERT_EQ(RunPrefsCommand({"set", "SaveGame"}, store, in, out, err), 0);
  }
  Engine::SqliteStore store(file);
  std::istringstream in;
  ASSERT_EQ(RunPrefsCommand({"get", "SaveGame"}, store, in, out, err), 0);
  EXPECT_EQ(out.str(), "Grüße 🎸");
}

TEST(DefaultStoreFile, IsPrefsDbInTheDataFolder) {
  EXPECT_EQ(Zorvan::GuitarGame::DefaultStoreFile("/home/player/data"),
            "/home/player/data/prefs.db");
  EXPECT_EQ(Zorvan::GuitarGame::DefaultStoreFile("/home/player/data/"),
            "/home/player/data/prefs.db");
}

}  // namespace
