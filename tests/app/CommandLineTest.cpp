// The program's options: what is accepted, and what is refused with a reason.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using Zorvan::GuitarGame::ParseCommandLine;

TEST(CommandLine, PlayOptionsAndSubcommands) {
  // Width and height come from the one --screen value, split at the x, so 1080x1920 gives 1080 and
  // 1920.
  auto cl = ParseCommandLine({"--data-dir", "/tmp/d", "--headless", "--level", "12", "--autoplay",
                              "human:7", "--seconds", "2.5", "--report", "--screen", "1080x1920"});
  EXPECT_TRUE(cl.error.empty());
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.level, 12);
  EXPECT_EQ(cl.autoplay, "human:7");
  EXPECT_EQ(cl.seconds, 2.5);
  EXPECT_TRUE(cl.report);
  EXPECT_EQ(cl.screenWidth, 1080);
  EXPECT_EQ(cl.screenHeight, 1920);

  // The subcommand takes the rest of the line: from prefs on, each word goes to command as it
  // stands. The later --headless is therefore an argument of prefs and leaves the flag false,
  // while --data-dir before it is still read as an option.
  auto prefs = ParseCommandLine({"--data-dir", "d", "prefs", "set", "--headless"});
  EXPECT_EQ(prefs.command, (std::vector<std::string>{"prefs", "set", "--headless"}));
  EXPECT_FALSE(prefs.headless);
}

TEST(CommandLine, BadLinesAreRefusedWithAReason) {
  // Each row is a whole command line with the exact message expected. A NaN compares false with
  // every number, so a test such as "value <= 0" alone would let it through. In 10x1920 the height
  // is fine and the width, below 64, is what refuses it.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--level"}, "--level needs a value"},
      {{"--level", "x"}, "--level needs a level id"},
      {{"--difficulty", "Insane"}, "--difficulty is Easy, Normal or Hard"},
      {{"--seconds", "-1"}, "--seconds needs a positive number"},
      {{"--seconds", "nan"}, "--seconds needs a positive number"},  // a run that never ends
      {{"--seconds", "-nan"}, "--seconds needs a positive number"},
      {{"--seconds", "inf"}, "--seconds needs a positive number"},
      {{"--autoplay", "robot"}, "--autoplay is perfect or human[:SEED]"},
      {{"--what"}, "unknown argument: --what"},
      {{"--screen", "1080"}, "--screen needs WxH, 64 to 8192 pixels each"},
      {{"--screen", "1080x"}, "--screen needs WxH, 64 to 8192 pixels each"},
      {{"--screen", "10x1920"}, "--screen needs WxH, 64 to 8192 pixels each"},
      {{"--screen", "1080x1920x3"}, "--screen needs WxH, 64 to 8192 pixels each"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}
