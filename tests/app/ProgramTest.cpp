// The program from outside: the prefs subcommand keeps bytes exactly, and a headless run ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/Harness.h"

namespace {

struct Result {
  int status;
  std::string out;
};

Result RunGame(const std::string& arguments, const std::string& input = {}) {
  Support::TempDir scratch;
  std::string inFile = scratch.File("in");
  std::ofstream(inFile, std::ios::binary) << input;
  std::string command = std::string("'") + GG_GAME_BINARY + "' " + arguments + " < '" + inFile + "' 2>/dev/null";
  Result r{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  r.status = pclose(pipe);
  return r;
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
}

}  // namespace
