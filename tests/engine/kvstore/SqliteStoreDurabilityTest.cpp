// A writer killed at random moments leaves every saved value in place and never a torn one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/SqliteStore.h"

namespace {

constexpr const char* GENERATION_KEY = "generation";
constexpr const char* COMPANION_KEY = "companion";

// Big enough to span many pages and trigger checkpoints; every line names its generation so
// that a mix of two writes cannot pass for either.
std::string Companion(std::uint64_t generation) {
  std::string text;
  const std::string tag = "generation " + std::to_string(generation) + " Grüße 🎸 ";
  for (int line = 0; text.size() < 300 * 1024; ++line) {
    text += tag + std::to_string(line) + '\n';
  }
  return text;
}

std::uint64_t StoredGeneration(Engine::SqliteStore& store) {
  return std::stoull(store.GetString(GENERATION_KEY, "0"));
}

// The child: writes generation after generation and reports each one once Save has returned.
[[noreturn]] void RunWriter(const std::string& file, int reportFd) {
  Engine::SqliteStore store(file);
  if (!store.IsPersistent()) _exit(3);
  for (std::uint64_t generation = StoredGeneration(store) + 1;; ++generation) {
    if (!store.SetString(COMPANION_KEY, Companion(generation)) ||
        !store.SetString(GENERATION_KEY, std::to_string(generation)) || !store.Save()) {
      _exit(4);
    }
    if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(5);
  }
}

std::string IntegrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string result;
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        return 0;
      },
      &result, nullptr);
  sqlite3_close(db);
  return result;
}

TEST(SqliteStoreDurability, KilledWriterLeavesTheLastSavedOrTheNextValue) {
  KvTest::TempFolder folder;
  const std::string file = folder.File("prefs.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifetimeMs(3, 50);

  std::uint64_t saved = 0;  // the store must hold at least this generation
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      RunWriter(file, report[1]);
    }
    close(report[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::uint64_t reported = 0;
    while (read(report[0], &reported, sizeof reported) == sizeof reported) {
      saved = std::max(saved, reported);
    }
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    Engine::LogCapture log;
    {
      Engine::SqliteStore store(file);
      ASSERT_TRUE(store.IsPersistent());
      ASSERT_TRUE(store.BrokenFileMovedTo().empty());
      std::uint64_t generation = StoredGeneration(store);
      // The one write in flight at the kill may or may not have landed.
      ASSERT_GE(generation, saved);
      ASSERT_LE(generation, saved + 1);
      std::optional<std::string> companion = store.GetString(COMPANION_KEY);
      if (companion) {
        ASSERT_TRUE(*companion == Companion(generation) || *companion == Companion(generation + 1))
            << "torn companion value at generation " << generation;
      } else {
        ASSERT_EQ(generation, 0u);
      }
      saved = generation;
    }
    ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    ASSERT_EQ(IntegrityCheck(file), "ok");
  }
  EXPECT_GT(saved, 0u) << "the writer never got a value saved";
  RecordProperty("generations", std::to_string(saved));
}

}  // namespace
