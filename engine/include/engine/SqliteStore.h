// The key-value store on an SQLite database file: one table of keys and values, crash safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// Every SetString, DeleteKey and DeleteAll commits its own transaction before it returns
// (WAL journal, synchronous=FULL), so a write that returned true survives a kill of the
// process at any moment, and a kill mid-write leaves the old value. Save has nothing left to
// flush and only reports whether the store is writing to its file.
//
// Opening never fails. A file that is not a usable database (garbage, damaged, unreadable or
// read-only, a folder, a database with a "prefs" table of another shape) is renamed to
// FILE.broken-YYYYMMDD-HHMMSS (UTC; "-2", "-3" ... when taken) together with its journal files,
// an error naming both files is logged and the store starts empty in a fresh file. When that is
// impossible or would be wrong (no permission on the folder, the file locked by another
// program, a failing disk) the file is left alone, an error is logged and the store works in
// memory for this run, starting with what can still be read from the file: writes succeed,
// Save returns false. A missing folder is created.
//
// Opened read-only (for commands that only show what is stored) the store changes nothing on
// disk: a missing file reads as an empty store and is not created, a file that cannot be read
// is left where it is (logged) and every read of it fails, and writes are refused.
//
// Main thread only.
class SqliteStore : public KeyValueStore {
 public:
  enum class OpenMode { ReadWrite, ReadOnly };

  explicit SqliteStore(std::string file, OpenMode mode = OpenMode::ReadWrite);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  ReadStatus Read(std::string_view key, std::string& value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  std::vector<std::string> Keys() override;
  bool Save() override;

  const std::string& File() const { return file_; }
  // False when the store fell back to memory: nothing written this run will be kept.
  bool IsPersistent() const { return persistent_; }
  // Where a broken file was moved at opening, or empty.
  const std::string& BrokenFileMovedTo() const { return brokenMovedTo_; }

 private:
  enum Statement { GET, SET, HAS, DELETE_KEY, DELETE_ALL, KEYS, STATEMENT_COUNT };

  // Opens `path` and prepares the table and statements; on failure closes it again and gives
  // the SQLite result code with `error` set.
  int OpenDatabase(const std::string& path, std::string& error);
  void OpenReadOnly();
  void CloseDatabase();
  bool MoveAside(std::string& movedTo);
  static void SyncFolder(const std::string& path);
  void CopyFrom(const std::string& path);
  sqlite3_stmt* Prepared(Statement which);
  bool Run(Statement which, std::string_view key, std::string_view value, const char* what);
  void LogFailure(const char* what, std::string_view key);

  std::string file_;
  std::string brokenMovedTo_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statements_[STATEMENT_COUNT] = {};
  bool persistent_ = false;
  bool savedInMemoryLogged_ = false;
  bool readOnly_ = false;
  // Read-only, without a file or without a table: every key is absent.
  bool nothingStored_ = false;
};

}  // namespace Engine
