// Input scripts as text: every command's arguments as read, and every malformed line refused
// with its file and line before anything runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/InputScript.h"
#include "support/Harness.h"

namespace {

using Engine::InputCommand;
using Engine::InputScript;
using Kind = Engine::InputCommand::Kind;

// Feeds whole scripts to InputScript::Parse as strings and checks either the commands that come
// out or the error text. One script covers the command kinds and their argument forms, a table of
// bad lines covers the refusals, and the last test goes through Load with real files. In each case
// a failed parse gives an empty optional and puts the reason in the error string, so the tests
// look at the optional first and the message second.
TEST(InputScript, ReadsEveryCommandWithItsArguments) {
  const std::string text =
      "# a whole-line comment, then a blank line\n"
      "\n"
      "0.5 tap GameView/Canvas/Main Menu/Play Button   # names may hold spaces\r\n"
      "1 tapat 10 20.5\n"
      "1 hold Guitar/String0/Button 0.25\n"
      "2 hold 100 200 1.5\n"
      "\t3 swipe 270 800 270 400 0.2\n"
      "4 key Escape\n"
      "4 key d\n"
      "5 screenshot shots/paused view.png\n"
      "5 dump out#1.json\n"
      "6 quit\n";
  std::string error;
  const std::optional<InputScript> script = InputScript::Parse(text, "play.input", error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->Commands();
  // Twelve lines give ten commands: the comment line and the blank line yield none.
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].kind, Kind::Tap);
  EXPECT_EQ(c[0].at, 0.5);
  EXPECT_EQ(c[0].line, 3);
  // Spaces within the path stay, while those before the trailing comment are cut off with it.
  EXPECT_EQ(c[0].argument, "GameView/Canvas/Main Menu/Play Button");
  EXPECT_EQ(c[1].kind, Kind::TapAt);
  EXPECT_EQ(c[1].from, (Engine::Vector2{10, 20.5f}));
  EXPECT_EQ(c[2].kind, Kind::Hold);
  EXPECT_EQ(c[2].argument, "Guitar/String0/Button");
  EXPECT_EQ(c[2].seconds, 0.25f);
  // The same word, hold, gives two kinds: a path and seconds make Hold, two coordinates and
  // seconds make HoldAt.
  EXPECT_EQ(c[3].kind, Kind::HoldAt);
  EXPECT_EQ(c[3].from, (Engine::Vector2{100, 200}));
  EXPECT_EQ(c[3].seconds, 1.5f);
  EXPECT_EQ(c[4].kind, Kind::Swipe);
  EXPECT_EQ(c[4].from, (Engine::Vector2{270, 800}));
  EXPECT_EQ(c[4].to, (Engine::Vector2{270, 400}));
  EXPECT_EQ(c[4].seconds, 0.2f);
  EXPECT_EQ(c[5].key, Engine::Key::Escape);
  // The script says a lower-case d, so the key name matches regardless of that letter's case.
  EXPECT_EQ(c[6].key, Engine::Key::D);
  EXPECT_EQ(c[7].kind, Kind::Screenshot);
  EXPECT_EQ(c[7].argument, "shots/paused view.png");
  // A '#' inside a word is part of it.
  EXPECT_EQ(c[8].argument, "out#1.json");
  EXPECT_EQ(c[9].kind, Kind::Quit);
  // The quit at 6 is the latest point. The gestures are over well before it, the longest at 2 +
  // 1.5 = 3.5 seconds.
  EXPECT_EQ(script->EndTime(), 6.0);
}

TEST(InputScript, AMalformedLineIsRefusedWithItsFileAndLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Each row pairs a bad line with a piece of the message it must cause. The last row is well
  // formed by itself and is refused only because 0.5 comes before the 1 of the line above it.
  const Case cases[] = {
      {"1 press Play", "unknown command \"press\""},
      {"soon tap Play", "the time \"soon\" is not a number"},
      {"1.5s tap Play", "the time \"1.5s\" is not a number"},
      {"-1 tap Play", "before the start"},
      {"2", "a command must follow the time"},
      {"1 tap", "tap needs the path of an object"},
      {"1 tapat 10", "tapat needs X Y"},
      {"1 tapat ten 20", "is not a point in pixels"},
      {"1 hold Play", "hold needs PATH SECONDS or X Y SECONDS"},
      {"1 hold Play long", "positive number of seconds"},
      {"1 hold 10 20 0", "positive number of seconds"},
      {"1 swipe 0 0 100 100", "swipe needs X1 Y1 X2 Y2 SECONDS"},
      {"1 key", "key needs one key name"},
      {"1 key Shift", "unknown key \"Shift\""},
      {"1 screenshot", "the file is missing"},
      {"1 dump   # where?", "the file is missing"},
      {"1 quit now", "quit takes no arguments"},
      {"0.5 tap Second", "the time goes back: line 2 runs later"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("# header\n1 tap First\n") + c.line + "\n9 quit\n";
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "s.input", error)) << c.line;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("s.input:3: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(InputScript, AFileThatCannotBeReadIsAnErrorNamingIt) {
  Support::TempDir dir;
  std::string error;
  EXPECT_FALSE(InputScript::Load(dir.File("missing.input"), error));
  EXPECT_NE(error.find("missing.input: the input script cannot be read"), std::string::npos)
      << error;

  dir.Write("ok.input", "1 quit\n");
  const std::optional<InputScript> script = InputScript::Load(dir.File("ok.input"), error);
  ASSERT_TRUE(script) << error;
  // The script keeps the path exactly as it was given to Load, folder included.
  EXPECT_EQ(script->FileName(), dir.File("ok.input"));
  EXPECT_EQ(script->Commands().size(), 1u);
}

}  // namespace
