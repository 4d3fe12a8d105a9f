// The SQLite key-value store: opening with recovery from broken files, one commit per write.
#include "engine/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Journal files belong to the database beside them: a stale WAL left next to a fresh file
// would be replayed into it, so they move aside with the main file.
constexpr const char* JOURNAL_SUFFIXES[] = {"-wal", "-shm", "-journal"};
constexpr int BUSY_TIMEOUT_MS = 2000;

constexpr const char* SQL[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs ORDER BY key",
};

// Failures that say nothing about the file itself: another program holds it, the disk is full
// or failing. Such a file is left where it is.
bool IsTransient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Why an existing file is plainly not a database, or empty when it may be one. Checked before
// SQLite sees the file, because SQLite tidies the journals beside a file it opens.
std::string NotADatabase(const std::string& path) {
  static constexpr char MAGIC[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return "not a file";
  if (fs::file_size(path, ec) == 0 && !ec) return {};  // SQLite takes an empty file as new
  std::ifstream in(path, std::ios::binary);
  char header[sizeof MAGIC] = {};
  if (!in.read(header, sizeof header))
    return in.is_open() ? "file is not a database" : "file cannot be read";
  return std::memcmp(header, MAGIC, sizeof MAGIC) == 0 ? "" : "file is not a database";
}

std::string ImmutableUri(const std::string& path) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  std::string uri = "file:";
  for (unsigned char c : (ec ? fs::path(path) : absolute).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.append({'%', HEX[c >> 4], HEX[c & 15]});
    }
  }
  return uri + "?immutable=1";
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Runs a statement that returns at most one text row; gives the row (or empty) and the code.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  result.clear();
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (text) result.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty key is still a key.
  sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

void BindBlob(sqlite3_stmt* stmt, int index, std::string_view bytes) {
  sqlite3_bind_blob64(stmt, index, bytes.data() ? bytes.data() : "", bytes.size(), SQLITE_STATIC);
}

}  // namespace

SqliteStore::SqliteStore(std::string file, OpenMode mode)
    : file_(std::move(file)), readOnly_(mode == OpenMode::ReadOnly) {
  if (readOnly_) {
    OpenReadOnly();
    return;
  }
  const std::string& path = file_;
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  std::string error;
  int rc = SQLITE_NOTADB;
  if (!Exists(path) || (error = NotADatabase(path)).empty()) rc = OpenDatabase(path, error);
  if (rc == SQLITE_OK) {
    persistent_ = true;
    return;
  }

  if (!IsTransient(rc) && Exists(path)) {
    std::string movedTo;
    if (MoveAside(movedTo)) {
      brokenMovedTo_ = movedTo;
      SyncFolder(path);
      Log::Error("Store file " + path + " could not be opened (" + error + "); moved it to " +
                 movedTo + " and started with an empty store");
      std::string reopenError;
      if (OpenDatabase(path, reopenError) == SQLITE_OK) {
        persistent_ = true;
        return;
      }
      error = reopenError;
    }
  }

  Log::Error("Store file " + path + " could not be opened (" + error +
             "); running with a store in memory, nothing will be saved");
  if (OpenDatabase(":memory:", error) != SQLITE_OK) {
    Log::Error("Store in memory could not be opened (" + error + ")");
    return;
  }
  if (brokenMovedTo_.empty() && Exists(path)) CopyFrom(path);
}

void SqliteStore::OpenReadOnly() {
  const std::string& path = file_;
  if (!Exists(path)) {
    nothingStored_ = true;
    return;
  }
  std::string error = NotADatabase(path);
  if (error.empty()) {
    // Even a read-only connection creates the WAL files beside the database and leaves them.
    // Without a WAL file every commit is in the main file, which is then read as immutable and
    // nothing is touched; a WAL file left by a crash or a running game holds commits to show.
    const bool walPresent = Exists(path + "-wal");
    int rc = walPresent ? sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr)
                        : sqlite3_open_v2(ImmutableUri(path).c_str(), &db_,
                                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string result;
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
      rc = QueryText(db_, "PRAGMA quick_check", result);
      if (rc == SQLITE_OK && result != "ok") {
        error = "damaged database: " + result.substr(0, result.find('\n'));
      }
    }
    if (rc == SQLITE_OK && error.empty()) {
      rc = QueryText(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                     result);
      if (rc == SQLITE_OK && result != "1") {
        nothingStored_ = true;
        CloseDatabase();
        return;
      }
    }
    for (Statement read : {GET, HAS, KEYS}) {
      if (rc != SQLITE_OK || !error.empty()) break;
      rc = sqlite3_prepare_v3(db_, SQL[read], -1, SQLITE_PREPARE_PERSISTENT, &statements_[read],
                              nullptr);
    }
    if (rc != SQLITE_OK && error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  }
  if (!error.empty()) {
    CloseDatabase();
    Log::Error("Store file " + path + " could not be opened (" + error +
               "); left as it is, and nothing can be read from it");
  }
}

// A rename is durable only once the folder holding it is synced: without that, a power cut
// could bring the broken file back under the store's name.
void SqliteStore::SyncFolder(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    Log::Warning("Store folder " + folder.string() +
                 " could not be synced: " + std::strerror(errno));
  }
  if (fd >= 0) ::close(fd);
}

// Reads what a file left in place holds (a read-only folder, say), so that the run shows the
// player's data even though it cannot save it. Best effort: the failure is logged already.
void SqliteStore::CopyFrom(const std::string& path) {
  // A WAL file in a read-only folder cannot be read the usual way (no shared-memory index can
  // be made); read it as immutable then, which overlooks commits still in the WAL, if any.
  sqlite3* source = nullptr;
  sqlite3_stmt* rows = nullptr;
  auto open = [&](const std::string& name, int flags) {
    sqlite3_finalize(rows);
    rows = nullptr;
    sqlite3_close_v2(source);
    source = nullptr;
    return sqlite3_open_v2(name.c_str(), &source, SQLITE_OPEN_READONLY | flags, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(source, "SELECT key, value FROM prefs", -1, &rows, nullptr) ==
               SQLITE_OK;
  };
  bool ok = open(path, 0) || open(ImmutableUri(path), SQLITE_OPEN_URI);
  while (ok && sqlite3_step(rows) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    const char* value = static_cast<const char*>(sqlite3_column_blob(rows, 1));
    ok = SetString(std::string_view(key ? key : "", sqlite3_column_bytes(rows, 0)),
                   std::string_view(value ? value : "", sqlite3_column_bytes(rows, 1)));
  }
  sqlite3_finalize(rows);
  sqlite3_close_v2(source);
}

SqliteStore::~SqliteStore() {
  CloseDatabase();
}

int SqliteStore::OpenDatabase(const std::string& path, std::string& error) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    CloseDatabase();
    return code == SQLITE_OK ? SQLITE_ERROR : code;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
  // A file we may read but not write would lose every save of the run.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    CloseDatabase();
    error = "the file is read-only";
    return SQLITE_READONLY;
  }

  // Checks first, and read only: a file that turns out not to be ours is moved aside unchanged.
  // Damage in pages that are not read at start-up would otherwise surface only at a later read.
  std::string result;
  if ((rc = QueryText(db_, "PRAGMA quick_check", result)) != SQLITE_OK) return fail(rc);
  if (result != "ok") {
    CloseDatabase();
    error = "damaged database: " + result.substr(0, result.find('\n'));
    return SQLITE_CORRUPT;
  }
  if ((rc = QueryText(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                      result)) != SQLITE_OK) {
    return fail(rc);
  }
  if (result == "1" &&
      (rc = QueryText(db_, "SELECT key, value FROM prefs LIMIT 0", result)) != SQLITE_OK) {
    return fail(rc);
  }

  if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", result)) != SQLITE_OK) return fail(rc);
  if ((rc = QueryText(db_, "PRAGMA synchronous=FULL", result)) != SQLITE_OK) return fail(rc);
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                    "value BLOB NOT NULL)",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  for (int i = 0; i < STATEMENT_COUNT; ++i) {
    rc = sqlite3_prepare_v3(db_, SQL[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  return SQLITE_OK;
}

void SqliteStore::CloseDatabase() {
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteStore::MoveAside(std::string& movedTo) {
  std::string base = file_ + ".broken-" + UtcStamp();
  movedTo = base;
  for (int n = 2; Exists(movedTo); ++n) movedTo = base + "-" + std::to_string(n);

  // Journals first, the main file last; undo on failure so that nothing is left half moved.
  std::vector<std::pair<std::string, std::string>> moved;
  auto move = [&](const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) moved.emplace_back(from, to);
    return !ec;
  };
  bool ok = true;
  for (const char* suffix : JOURNAL_SUFFIXES) {
    if (Exists(file_ + suffix) && !move(file_ + suffix, movedTo + suffix)) ok = false;
    if (!ok) break;
  }
  if (ok) ok = move(file_, movedTo);
  if (!ok) {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      std::error_code ec;
      fs::rename(it->second, it->first, ec);
    }
  }
  return ok;
}

sqlite3_stmt* SqliteStore::Prepared(Statement which) {
  sqlite3_stmt* stmt = statements_[which];
  if (stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  return stmt;
}

void SqliteStore::LogFailure(const char* what, std::string_view key) {
  std::string text = "Store ";
  text.append(what);
  if (!key.empty()) text.append(" \"").append(key).append("\"");
  text.append(" failed in ").append(file_).append(": ");
  text.append(db_ ? sqlite3_errmsg(db_) : "no database");
  Log::Error(text);
}

// Steps a statement that returns no rows.
bool SqliteStore::Run(Statement which, std::string_view key, std::string_view value,
                      const char* what) {
  if (readOnly_) {
    std::string text = "Store ";
    text.append(what);
    if (!key.empty()) text.append(" \"").append(key).append("\"");
    Log::Error(text + " refused: " + file_ + " is open read-only");
    return false;
  }
  sqlite3_stmt* stmt = Prepared(which);
  if (!stmt) {
    LogFailure(what, key);
    return false;
  }
  if (which != DELETE_ALL) BindText(stmt, 1, key);
  if (which == SET) BindBlob(stmt, 2, value);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) {
    LogFailure(what, key);
    return false;
  }
  return true;
}

KeyValueStore::ReadStatus SqliteStore::Read(std::string_view key, std::string& value) {
  if (nothingStored_) return ReadStatus::Absent;
  sqlite3_stmt* stmt = Prepared(GET);
  if (!stmt) {
    LogFailure("read of", key);
    return ReadStatus::Failed;
  }
  BindText(stmt, 1, key);
  ReadStatus status = ReadStatus::Absent;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const void* bytes = sqlite3_column_blob(stmt, 0);
    int size = sqlite3_column_bytes(stmt, 0);
    if (bytes)
      value.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    else
      value.clear();
    status = ReadStatus::Found;
  } else if (rc != SQLITE_DONE) {
    LogFailure("read of", key);
    status = ReadStatus::Failed;
  }
  sqlite3_reset(stmt);
  return status;
}

bool SqliteStore::SetString(std::string_view key, std::string_view value) {
  return Run(SET, key, value, "write of");
}

bool SqliteStore::HasKey(std::string_view key) {
  if (nothingStored_) return false;
  sqlite3_stmt* stmt = Prepared(HAS);
  if (!stmt) {
    LogFailure("read of", key);
    return false;
  }
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read of", key);
  sqlite3_reset(stmt);
  return rc == SQLITE_ROW;
}

bool SqliteStore::DeleteKey(std::string_view key) {
  return Run(DELETE_KEY, key, {}, "delete of");
}

bool SqliteStore::DeleteAll() {
  return Run(DELETE_ALL, {}, {}, "delete of all keys");
}

std::vector<std::string> SqliteStore::Keys() {
  std::vector<std::string> keys;
  if (nothingStored_) return keys;
  sqlite3_stmt* stmt = Prepared(KEYS);
  if (!stmt) {
    LogFailure("listing of keys", {});
    return keys;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    int size = sqlite3_column_bytes(stmt, 0);
    keys.emplace_back(text ? reinterpret_cast<const char*>(text) : "", text ? size : 0);
  }
  if (rc != SQLITE_DONE) LogFailure("listing of keys", {});
  sqlite3_reset(stmt);
  return keys;
}

bool SqliteStore::Save() {
  if (readOnly_) return false;
  // Every write has committed already; what is left to report is whether it reached the file.
  if (!persistent_ && !savedInMemoryLogged_) {
    savedInMemoryLogged_ = true;
    Log::Error("Store is not saved: " + file_ +
               " could not be opened, changes are kept in memory for this run only");
  }
  return persistent_ && db_;
}

}  // namespace Engine
