// The SQLite store on disk: values survive reopening, broken files are kept aside, never lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/SqliteStore.h"

namespace {

using Engine::LogLevel;
using Engine::SqliteStore;
namespace fs = std::filesystem;

// Runs SQL on the file through a connection of its own.
std::string Sql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  std::string result;
  // The callback runs once per result row and appends just the first column, with no separator
  // between rows. A NULL column adds nothing, and SQL that yields no rows gives an empty string.
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        // Any value other than 0 would make sqlite3_exec stop before the remaining rows.
        return 0;
      },
      &result, nullptr);
  sqlite3_close(db);
  return result;
}

// Directory iteration has no defined order, so the names are sorted to make them comparable with a
// fixed list. Subfolders are listed by name but not entered.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SqliteStore, ValuesSurviveReopening) {
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  // 4 << 20 is 4,194,304 bytes, so this value spans many database pages.
  const std::string big(4 << 20, 'x');
  {
    SqliteStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.SetString("SaveGame", "<SaveGame>Grüße 🎸</SaveGame>"));
    ASSERT_TRUE(store.SetString("big", big));
    ASSERT_TRUE(store.SetString("gone", "soon"));
    ASSERT_TRUE(store.DeleteKey("gone"));
    ASSERT_TRUE(store.Save());
  }
  // The capture starts before the second open, so a message logged while opening counts against
  // the test too.
  Engine::LogCapture log;
  SqliteStore store(file);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetString("SaveGame"), "<SaveGame>Grüße 🎸</SaveGame>");
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two 4 MiB strings.
  EXPECT_TRUE(store.GetString("big") == big);
  // The deleted key must not come back on reopening, so "gone" is missing from the list.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"SaveGame", "big"}));
  EXPECT_TRUE(log.Entries().empty());
  // WAL mode is recorded in the database file itself, which is why a separate connection can see
  // it.
  EXPECT_EQ(Sql(file, "PRAGMA journal_mode"), "wal");
}

TEST(SqliteStore, CreatesAMissingDataFolder) {
  KvTest::TempFolder folder;
  const std::string file = folder.File("data/player/prefs.db");
  {
    // Save is not called in this block, so the value has to be on disk once the store has been
    // destroyed.
    SqliteStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.SetString("k", "v"));
  }
  EXPECT_EQ(SqliteStore(file).GetString("k"), "v");
}

// One way to spoil the store's path: make puts the damage at the given path, and name becomes the
// suffix of the test's name.
struct BrokenFile {
  const char* name;
  std::function<void(const std::string& file)> make;
};

// Yields the same 8192 bytes on every run, since the seed is fixed and unsigned arithmetic wraps.
// Each byte is taken from bits 16 to 23 of the state.
std::string Garbage() {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 8192; ++i)
    bytes.push_back(static_cast<char>((state = state * 1103515245 + 12345) >> 16));
  return bytes;
}

class BrokenStoreFile : public testing::TestWithParam<BrokenFile> {};

// The damage is made first, then recorded, then met by a store that must move it aside and start
// afresh. A last reopening shows that the replacement is a working file of its own.
TEST_P(BrokenStoreFile, IsMovedAsideLoggedAndReplacedByAnEmptyStore) {
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  GetParam().make(file);
  // Both facts about the damage are taken before the store opens, because afterwards a new
  // database stands at this path.
  const bool isFolder = fs::is_directory(file);
  const std::string original = isFolder ? "" : KvTest::ReadFile(file);

  std::string movedTo;
  {
    Engine::LogCapture log;
    SqliteStore store(file);
    movedTo = store.BrokenFileMovedTo();
    // The dots in the path are escaped so that they match only themselves. regex_match needs the
    // whole string to fit: the old path, ".broken-", eight digits, a hyphen and six digits, with
    // nothing after them.
    EXPECT_TRUE(std::regex_match(
        movedTo,
        std::regex(std::regex_replace(file, std::regex("[.]"), "\\.") + "\\.broken-\\d{8}-\\d{6}")))
        << movedTo;
    EXPECT_TRUE(log.Contains(LogLevel::Error, file));
    EXPECT_TRUE(log.Contains(LogLevel::Error, movedTo));
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_TRUE(store.SetString("SaveGame", "fresh"));
    ASSERT_TRUE(store.Save());
  }

  // The player's bytes are all still there, under the new name.
  ASSERT_TRUE(fs::exists(movedTo));
  // A folder has no bytes of its own to compare, so the file planted inside it stands for its
  // contents.
  if (isFolder) {
    EXPECT_EQ(KvTest::ReadFile(movedTo + "/inside"), "kept");
  } else {
    EXPECT_TRUE(KvTest::ReadFile(movedTo) == original);
  }
  Engine::LogCapture log;
  EXPECT_EQ(SqliteStore(file).GetString("SaveGame"), "fresh");
  EXPECT_TRUE(log.Entries().empty());
}

// Each row's make function receives a path at which nothing exists yet. The rows range from files
// that are not databases, through a database with overwritten pages, to a valid one with a
// different table and a folder in the file's place. The lambda at the end turns the row's name
// into the test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenStoreFile,
    testing::Values(
        BrokenFile{"Garbage", [](const std::string& file) { KvTest::WriteFile(file, Garbage()); }},
        BrokenFile{"Text",
                   [](const std::string& file) { KvTest::WriteFile(file, "not a database\n"); }},
        BrokenFile{"HeaderOnly",
                   [](const std::string& file) {
                     // The explicit length of 16 keeps the zero byte after the 15 visible
                     // characters, which a plain C string conversion would drop. The file thus
                     // begins like a real database and goes wrong only after that.
                     KvTest::WriteFile(file, std::string("SQLite format 3\0", 16) + Garbage());
                   }},
        BrokenFile{"DamagedPages",
                   [](const std::string& file) {
                     {
                       // The inner scope closes the store before its file is read back and
                       // altered.
                       SqliteStore store(file);
                       for (int i = 0; i < 200; ++i) {
                         // 200 values of 300 characters come to 60,000 bytes, well over the four
                         // pages of 4096 that the check below asks for. The letter repeats every
                         // 26 keys, so key0 and key26 both hold "a".
                         store.SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
                       }
                     }
                     std::string bytes = KvTest::ReadFile(file);
                     ASSERT_GT(bytes.size(), 4u * 4096);
                     // Overwrites offsets 4104 to 12287 and leaves the first 4096 bytes alone, so
                     // the file header still looks right and the damage lies further in.
                     for (size_t i = 4096 + 8; i < 3 * 4096; ++i)
                       bytes[i] = static_cast<char>(i * 7);
                     KvTest::WriteFile(file, bytes);
                   }},
        BrokenFile{"ForeignDatabase",
                   [](const std::string& file) {
                     // This is a sound SQLite file, but its prefs table has a name column instead
                     // of key and value, so the store has to treat it as broken too.
                     Sql(file,
                         "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('theirs')");
                   }},
        BrokenFile{"Folder",
                   [](const std::string& file) {
                     fs::create_directory(file);
                     KvTest::WriteFile(file + "/inside", "kept");
                   }}),
    [](const testing::TestParamInfo<BrokenFile>& test) { return std::string(test.param.name); });

TEST(SqliteStore, BrokenFileTakesItsJournalsAlong) {
  // A journal left beside the fresh file would be replayed into it.
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  KvTest::WriteFile(file, Garbage());
  KvTest::WriteFile(file + "-wal", "old journal");
  SqliteStore store(file);
  const std::string movedTo = store.BrokenFileMovedTo();
  ASSERT_FALSE(movedTo.empty());
  // The journal is renamed to match the moved file, so the pair still belongs together under the
  // new name.
  EXPECT_EQ(KvTest::ReadFile(movedTo + "-wal"), "old journal");
  EXPECT_TRUE(store.IsPersistent());
}

TEST(SqliteStore, BreakingTwiceInOneSecondKeepsBothFiles) {
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  KvTest::WriteFile(file, "first");
  // The temporary store is destroyed at the end of this statement, so the file is closed before
  // the next line overwrites it.
  std::string first = SqliteStore(file).BrokenFileMovedTo();
  KvTest::WriteFile(file, "second");
  std::string second = SqliteStore(file).BrokenFileMovedTo();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // The time in the name has a resolution of one second, so two moves within the same second need
  // something more to tell them apart.
  EXPECT_NE(first, second);
  EXPECT_EQ(KvTest::ReadFile(first), "first");
  EXPECT_EQ(KvTest::ReadFile(second), "second");
}

TEST(SqliteStore, UnreadableFileIsMovedAside) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  { SqliteStore(file).SetString("k", "v"); }
  // Mode 0 denies reading even to the owner. Renaming depends on the folder's permissions instead,
  // so the file can still be moved.
  chmod(file.c_str(), 0);
  SqliteStore store(file);
  EXPECT_FALSE(store.BrokenFileMovedTo().empty());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_FALSE(store.HasKey("k"));
}

TEST(SqliteStore, ReadOnlyFolderShowsTheStoredValuesWithoutSavingThem) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  { SqliteStore(file).SetString("SaveGame", "progress"); }
  const std::string before = KvTest::ReadFile(file);
  // Mode 0555 allows listing and reading but no new entries, so neither journals nor a moved copy
  // can be made here.
  chmod(folder.path.c_str(), 0555);
  {
    Engine::LogCapture log;
    SqliteStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.BrokenFileMovedTo().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file));
    EXPECT_EQ(store.GetString("SaveGame"), "progress");
    // The write succeeds for this run only; Save is the call that tells the caller that nothing
    // reaches the disk.
    EXPECT_TRUE(store.SetString("SaveGame", "newer"));
    EXPECT_FALSE(store.Save());
  }
  // Write permission must be back before the TempFolder destructor runs, or it could not delete
  // the file. The block above uses EXPECT, which does not leave the test early, so a failed check
  // there still leads here.
  chmod(folder.path.c_str(), 0755);
  EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"prefs.db"});
  EXPECT_TRUE(KvTest::ReadFile(file) == before);
}

TEST(SqliteStore, LockedFileIsLeftAloneAndTheRunKeepsItsValuesInMemory) {
  // Another program holding the file says nothing about the file: it must not be moved.
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // The transaction is left open, so the exclusive lock lasts until the ROLLBACK below. The first
  // row is committed before it and must survive; the pending row never is.
  ASSERT_EQ(sqlite3_exec(holder,
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);"
                         "INSERT INTO prefs VALUES ('SaveGame', 'theirs');"
                         "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('pending', 'x');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    Engine::LogCapture log;
    SqliteStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.BrokenFileMovedTo().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file));
    ASSERT_TRUE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    // Two failed saves give one message in all, so saving repeatedly does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error, "Store is not saved"), 1);
  }
  // Ending the transaction drops the pending row and releases the lock, so the last line can open
  // the file normally.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"prefs.db"});
  EXPECT_EQ(SqliteStore(file).GetString("SaveGame"), "theirs");
}

TEST(SqliteStore, ReadThatFailsIsToldApartFromAnAbsentKey) {
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  // Larger than the page cache, so that reading it goes back to the file.
  const std::string big(6 << 20, 'p');
  SqliteStore(file).SetString("big", big);
  // Opened before the damage is done, so that opening succeeds and the read is what fails.
  SqliteStore store(file);
  {
    // Each overflow page starts with the number of the next one: point them past the end.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekg(0, std::ios::end);
    const std::streamoff size = bytes.tellg();
    // Starts at offset 32,768, past the first eight pages, and leaves the last page alone. The
    // untouched early pages let the lookup of an absent key still work afterwards.
    for (std::streamoff page = 8 * 4096; page + 4096 < size; page += 4096) {
      bytes.seekp(page);
      // Read as a page number this is about 2.1 billion, while the file has only some 1,500 pages.
      bytes.write("\x7f\x7f\x7f\x7f", 4);
    }
  }
  Engine::LogCapture log;
  std::string value = "untouched";
  EXPECT_EQ(store.Read("big", value), Engine::KeyValueStore::ReadStatus::Failed);
  // A failed read must leave the caller's variable as it was.
  EXPECT_EQ(value, "untouched");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Store read of \"big\" failed in " + file));
  EXPECT_EQ(store.Read("absent", value), Engine::KeyValueStore::ReadStatus::Absent);
  // GetString gives an empty result for a failed read as well, so only Read can tell failure from
  // absence.
  EXPECT_FALSE(store.GetString("big"));
}

TEST(SqliteStore, ReadOnlyStoreChangesNothingOnDisk) {
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  using Mode = SqliteStore::OpenMode;
  using Status = Engine::KeyValueStore::ReadStatus;
  std::string value;
  {
    // No file: an empty store, and no file made.
    SqliteStore shown(folder.File("none/prefs.db"), Mode::ReadOnly);
    EXPECT_EQ(shown.Read("SaveGame", value), Status::Absent);
    EXPECT_TRUE(shown.Keys().empty());
    // Unlike the default mode, read-only mode does not create the missing parent folder.
    EXPECT_FALSE(fs::exists(folder.File("none")));
  }
  {
    // A broken file stays where it is, and reading it fails rather than finding nothing.
    KvTest::WriteFile(file, "the player's, perhaps");
    Engine::LogCapture log;
    SqliteStore shown(file, Mode::ReadOnly);
    EXPECT_EQ(shown.Read("SaveGame", value), Status::Failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left as it is"));
    Engine::LogCapture writes;
    EXPECT_FALSE(shown.SetString("k", "v"));
    EXPECT_TRUE(writes.Contains(LogLevel::Error, "is open read-only"));
    EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"prefs.db"});
    EXPECT_EQ(KvTest::ReadFile(file), "the player's, perhaps");
    // Removes the broken file so that the next store starts with a new one.
    fs::remove(file);
  }
  // A healthy store is read without its journal files appearing, and a WAL left by a running
  // or crashed game is read with it.
  SqliteStore(file).SetString("SaveGame", "stored");
  EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"prefs.db"});
  EXPECT_EQ(SqliteStore(file, Mode::ReadOnly).GetString("SaveGame"), "stored");
  EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"prefs.db"});
  // This store stays open while the read-only one looks at the same file, and Save is not called
  // for the newer value.
  SqliteStore running(file);
  running.SetString("SaveGame", "newer");
  EXPECT_EQ(SqliteStore(file, Mode::ReadOnly).GetString("SaveGame"), "newer");
}

TEST(SqliteStore, UnusableFolderFallsBackToMemory) {
  KvTest::TempFolder folder;
  // A regular file sits where the parent folder should be, so neither the folder nor the database
  // can be created.
  KvTest::WriteFile(folder.File("blocker"), "a file where the data folder should be");
  const std::string file = folder.File("blocker/prefs.db");
  Engine::LogCapture log;
  SqliteStore store(file);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, file));
  ASSERT_TRUE(store.SetString("k", "v"));
  EXPECT_EQ(store.GetString("k"), "v");
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(KvTest::ReadFile(folder.File("blocker")), "a file where the data folder should be");
}

}  // namespace
