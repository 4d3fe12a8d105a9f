// What every key-value store promises: exact round trips, empty versus absent, deletes and keys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/SqliteStore.h"

namespace {

using Engine::KeyValueStore;
using Factory = std::function<std::unique_ptr<KeyValueStore>(const KvTest::TempFolder&)>;

// Runs one set of tests against each key-value store, so that the in-memory and the SQLite store
// have to behave alike. A StoreKind pairs a name with a factory, and the fixture calls that
// factory in SetUp to give each test a fresh store. The factory receives the fixture's temporary
// folder, which only the SQLite store uses, for its database file. A store added to the list at
// the end takes on the whole contract.
struct StoreKind {
  const char* name;
  Factory make;
};

// The counter is an int because a char could not reach 256 to end the loop. The result contains a
// zero byte and is not valid UTF-8.
std::string AllBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

// Whole lines are appended until the size reaches 1048576 bytes, so the text may run over by less
// than one line and no multi-byte character is cut.
std::string OneMegabyte() {
  std::string text;
  const std::string line = "Ünïcödé ☃ 漢字 🎸 <SaveGame BestScore=\"12345\"/>\n";
  while (text.size() < (1u << 20)) text += line;
  return text;
}

class KeyValueStoreContract : public testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store = GetParam().make(folder); }

  // Declared before the store so that it is destroyed after it; the store's database file lies in
  // this folder.
  KvTest::TempFolder folder;
  Engine::LogCapture log;
  std::unique_ptr<KeyValueStore> store;
};

TEST_P(KeyValueStoreContract, ValuesRoundTripExactly) {
  // The value with zero bytes is built with an explicit length of 4, since a plain literal would
  // end at its first zero.
  const std::pair<std::string, std::string> cases[] = {
      {"SaveGame", "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<SaveGame />"},
      {"Grüße 🎸", "Ünïcödé ☃ 漢字 🎸"},
      {"zero bytes", std::string("a\0b\0", 4)},
      {"every byte", AllBytes()},
      {"trailing newlines", "text\n\n"},
      {"one megabyte", OneMegabyte()},
      {"", "the empty key is a key"},
  };
  for (const auto& [key, value] : cases) ASSERT_TRUE(store->SetString(key, value)) << key;
  ASSERT_TRUE(store->Save());
  for (const auto& [key, value] : cases) {
    std::optional<std::string> read = store->GetString(key);
    ASSERT_TRUE(read.has_value()) << key;
    EXPECT_EQ(read->size(), value.size()) << key;
    // Comparing inside EXPECT_TRUE makes a failure print the key, not a megabyte of text.
    EXPECT_TRUE(*read == value) << key;
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_P(KeyValueStoreContract, EmptyValueIsNotAnAbsentKey) {
  ASSERT_TRUE(store->SetString("empty", ""));
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty"), std::optional<std::string>(""));
  EXPECT_EQ(store->GetString("empty", "fallback"), "");

  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_EQ(store->GetString("absent"), std::nullopt);
  EXPECT_EQ(store->GetString("absent", "fallback"), "fallback");
}

TEST_P(KeyValueStoreContract, OverwriteDeleteAndDeleteAll) {
  ASSERT_TRUE(store->SetString("a", "first"));
  ASSERT_TRUE(store->SetString("a", "second, and longer than the first"));
  EXPECT_EQ(store->GetString("a"), "second, and longer than the first");
  // A shorter value after a longer one must leave nothing of the old tail behind.
  ASSERT_TRUE(store->SetString("a", "3"));
  EXPECT_EQ(store->GetString("a"), "3");

  ASSERT_TRUE(store->SetString("b", "kept"));
  EXPECT_TRUE(store->DeleteKey("a"));
  // Deleting a key that does not exist counts as success.
  EXPECT_TRUE(store->DeleteKey("never there"));
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetString("b"), "kept");

  EXPECT_TRUE(store->DeleteAll());
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_FALSE(store->HasKey("b"));
  // The store stays usable after being emptied.
  ASSERT_TRUE(store->SetString("b", "again"));
  EXPECT_EQ(store->GetString("b"), "again");
}

TEST_P(KeyValueStoreContract, KeysAreListedOnceInByteOrder) {
  for (const char* key : {"SaveGame", "AppInstaller", "Ärger", "AchievementsProgress", "b"}) {
    ASSERT_TRUE(store->SetString(key, "x"));
  }
  ASSERT_TRUE(store->SetString("SaveGame", "overwritten"));
  // Byte order puts capitals before small letters, so "b" follows "SaveGame". "Ärger" comes last
  // because its first UTF-8 byte, hex C3, is above all ASCII. The overwritten key is listed once.
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"AchievementsProgress", "AppInstaller",
                                                     "SaveGame", "b", "Ärger"}));
}

// The last argument names each test after its store; GoogleTest requires these names to be unique
// and accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    testing::Values(StoreKind{"Memory",
                              [](const KvTest::TempFolder&) -> std::unique_ptr<KeyValueStore> {
                                return std::make_unique<Engine::MemoryStore>();
                              }},
                    StoreKind{
                        "Sqlite",
                        [](const KvTest::TempFolder& folder) -> std::unique_ptr<KeyValueStore> {
                          return std::make_unique<Engine::SqliteStore>(folder.File("prefs.db"));
                        }}),
    [](const testing::TestParamInfo<StoreKind>& test) { return std::string(test.param.name); });

}  // namespace
