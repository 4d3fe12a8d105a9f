// The program from outside: the prefs subcommand keeps bytes exactly, and a headless run ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/Harness.h"
#include "support/RunProgram.h"

namespace {

using Result = Support::ProgramResult;

Result RunGame(const std::string& arguments, const std::string& input = {}) {
  return Support::RunProgram(GG_GAME_BINARY, arguments, input);
}

TEST(Program, PrefsSetThenGetGivesBackTheSameBytes) {
  Support::TempDir data;
  std::string dir = "--data-dir '" + data.Path().string() + "' ";
  std::string text = "Grüße, ünïcödé ♪ \"quoted\"\nsecond line";
  std::string big(1 << 20, 'x');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i * 7919 % 26);
  ASSERT_EQ(RunGame(dir + "prefs set Text", text).status, 0);
  ASSERT_EQ(RunGame(dir + "prefs set Big", big).status, 0);
  EXPECT_EQ(RunGame(dir + "prefs get Text").out, text);
  EXPECT_EQ(RunGame(dir + "prefs get Big").out, big);
  EXPECT_EQ(RunGame(dir + "prefs keys").out, "Big\nText\n");
  EXPECT_EQ(RunGame(dir + "prefs delete-all").status, 0);
  EXPECT_EQ(RunGame(dir + "prefs keys").out, "");
  EXPECT_NE(RunGame(dir + "prefs get Text").status, 0);
}

TEST(Program, HeadlessRunEndsCleanlyAndBadArgumentsAreRefused) {
  Support::TempDir data;
  const std::string dir = "--data-dir '" + data.Path().string() + "' ";
  EXPECT_EQ(RunGame("--headless --seconds 0.5 " + dir).status, 0);
  EXPECT_NE(RunGame("--no-such-option").status, 0);
  // A settings file that is missing or not settings ends the run before it starts.
  data.Write("other.xml", "<Other/>");
  for (const std::string& file : {data.File("absent.xml"), data.File("other.xml")}) {
    const auto run = RunGame("--headless --seconds 0.5 " + dir + "--services '" + file + "'");
    EXPECT_EQ(run.exitCode, 2) << file;
    EXPECT_NE(run.err.find("--services"), std::string::npos) << run.err;
  }
  EXPECT_NE(RunGame("--headless --seconds 0.5 --scene NoSuchScene " + dir).status, 0);
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderContent(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

TEST(Program, CommandsThatShowWhatIsStoredChangeNothing) {
  // A damaged store and a healthy one: showing moves, creates and writes nothing.
  Support::TempDir damaged;
  damaged.Write("prefs.db", "this is not a database, but it may be the player's");
  Support::TempDir healthy;
  const std::string healthyDir = "--data-dir '" + healthy.Path().string() + "' ";
  ASSERT_EQ(RunGame(healthyDir + "prefs set Other", "value").status, 0);
  for (const Support::TempDir* data : {&damaged, &healthy}) {
    const std::string dir = "--data-dir '" + data->Path().string() + "' ";
    const auto before = FolderContent(data->Path());
    RunGame(dir + "progress show");
    RunGame(dir + "prefs get SaveGame");
    RunGame(dir + "prefs keys");
    EXPECT_EQ(FolderContent(data->Path()), before) << data->Path();
  }
  EXPECT_NE(RunGame("--data-dir '" + damaged.Path().string() + "' progress show").status, 0);
  EXPECT_EQ(RunGame(healthyDir + "prefs get Other").out, "value");
  EXPECT_NE(RunGame(healthyDir + "progress show").out.find("<SaveGame"), std::string::npos);
  // Nor is a missing data folder made.
  const std::string missing = healthy.File("not/made");
  EXPECT_EQ(RunGame("--data-dir '" + missing + "' prefs keys").status, 0);
  EXPECT_FALSE(std::filesystem::exists(healthy.File("not")));
}

TEST(Program, FolderIsSyncedAfterABrokenStoreIsMovedAside) {
  // Without the folder's sync the rename may not survive a power cut, and the broken file
  // would be back under the store's name.
  if (Support::RunProgram("strace", "-o /dev/null true").status != 0)
    GTEST_SKIP() << "strace cannot trace here";
  Support::TempDir data;
  data.Write("prefs.db", "not a database");
  const std::string trace = data.File("trace.txt");
  // The leak checker of the sanitizer build cannot work under a tracer: it is off there.
  ASSERT_EQ(Support::RunProgram("env",
                                "ASAN_OPTIONS=detect_leaks=0 strace -f -qq "
                                "-e trace=openat,rename,renameat,renameat2,fsync -o '" +
                                    trace + "' '" + GG_GAME_BINARY + "' --data-dir '" +
                                    data.Path().string() + "' prefs set K",
                                "v")
                .status,
            0);
  std::ifstream in(trace);
  std::string line;
  bool moved = false;
  std::string folderFd;
  bool synced = false;
  const std::string folder = "\"" + data.Path().string() + "\", O_RDONLY";
  while (std::getline(in, line)) {
    if (line.find("prefs.db.broken-") != std::string::npos &&
        line.find("rename") != std::string::npos)
      moved = true;
    if (moved && folderFd.empty() && line.find(folder) != std::string::npos &&
        line.find("O_DIRECTORY") != std::string::npos)
      folderFd = line.substr(line.rfind("= ") + 2);
    if (!folderFd.empty() && line.find("fsync(" + folderFd + ")") != std::string::npos)
      synced = true;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(synced);
}

}  // namespace
