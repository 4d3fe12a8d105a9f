// The program from outside: the prefs subcommand keeps bytes exactly, and a headless run ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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
  EXPECT_EQ(RunGame("--headless --seconds 0.5 --data-dir '" + data.Path().string() + "'").status, 0);
  EXPECT_NE(RunGame("--no-such-option").status, 0);
  // A settings file that is missing or not settings ends the run before it starts.
  data.Write("other.xml", "<Other/>");
  for (const std::string& file : {data.File("absent.xml"), data.File("other.xml")}) {
    const auto run = RunGame("--headless --seconds 0.5 --services '" + file + "'");
    EXPECT_EQ(run.exitCode, 2) << file;
    EXPECT_NE(run.err.find("--services"), std::string::npos) << run.err;
  }
}

}  // namespace
