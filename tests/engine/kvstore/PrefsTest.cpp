// The class-wide Prefs facade: forwards to the current store, and is harmless without one.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Prefs.h"

namespace {

using Engine::LogLevel;
using Engine::Prefs;

// Two tests drive the static Prefs calls, one with no store set and one over two in-memory stores.
// The current store is shared by the whole class, so each test sets it before its first other
// call. The second test clears it at the end because its stores are locals that die with the test.
TEST(Prefs, WithoutAStoreReadsAreEmptyAndWritesLogAnError) {
  Prefs::SetStore(nullptr);
  Engine::LogCapture log;
  EXPECT_EQ(Prefs::GetString("SaveGame"), "");
  EXPECT_EQ(Prefs::GetString("SaveGame", "fallback"), "fallback");
  EXPECT_FALSE(Prefs::HasKey("SaveGame"));
  EXPECT_FALSE(Prefs::SetString("SaveGame", "<SaveGame />"));
  EXPECT_FALSE(Prefs::DeleteKey("SaveGame"));
  EXPECT_FALSE(Prefs::DeleteAll());
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs has no store: SetString \"SaveGame\""));
  // SetString, DeleteKey, DeleteAll and Save account for the four messages; the reads and HasKey
  // add none.
  EXPECT_EQ(log.Count(LogLevel::Error, "Prefs has no store"), 4);
}

TEST(Prefs, WorksOnTheCurrentStore) {
  Engine::MemoryStore first;
  Engine::MemoryStore second;
  Prefs::SetStore(&first);
  EXPECT_TRUE(Prefs::SetString("SaveGame", "<SaveGame />"));
  EXPECT_TRUE(Prefs::SetString("AppInstaller", ""));
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::GetString("SaveGame"), "<SaveGame />");
  EXPECT_TRUE(Prefs::HasKey("AppInstaller"));
  EXPECT_EQ(Prefs::GetString("AppInstaller", "fallback"), "");
  EXPECT_TRUE(Prefs::DeleteKey("SaveGame"));
  EXPECT_FALSE(Prefs::HasKey("SaveGame"));

  Prefs::SetStore(&second);
  EXPECT_EQ(Prefs::Store(), &second);
  EXPECT_FALSE(Prefs::HasKey("AppInstaller"));
  EXPECT_TRUE(Prefs::DeleteAll());
  // DeleteAll reached the second store only, so the key written earlier is still in the first.
  EXPECT_TRUE(first.HasKey("AppInstaller"));
  Prefs::SetStore(nullptr);
}

}  // namespace
