// A script of timed input read from text: one command a line, "AT COMMAND ARGUMENTS", `#`
// comments. The whole file is checked before anything runs, so a typo stops a run at once
// with its file and line instead of half-way through.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace Engine {

struct InputCommand {
  enum class Kind { Tap, TapAt, Hold, HoldAt, Swipe, Key, Screenshot, Dump, Quit };
  Kind kind = Kind::Quit;
  // Seconds of unscaled time since start-up.
  double at = 0;
  int line = 0;
  // Tap and Hold: the object's path. Screenshot and Dump: the file.
  std::string argument;
  // TapAt, HoldAt and the start of a Swipe; the Swipe's end. Window pixels from the top-left
  // corner, y down, as the interface dump gives them.
  Vector2 from, to;
  float seconds = 0;  // Hold and Swipe
  Key key = Key::Unknown;
};

class InputScript {
 public:
  // None when a line is malformed; `error` is then "FILE:LINE: what is wrong".
  static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName,
                                          std::string& error);
  // Reads and parses a file; a file that cannot be read is an error too.
  static std::optional<InputScript> Load(const std::string& file, std::string& error);

  const std::string& FileName() const { return fileName_; }
  // In their order, which is also the order of their times.
  const std::vector<InputCommand>& Commands() const { return commands_; }
  // The time of the last command; 0 for an empty script.
  double EndTime() const { return commands_.empty() ? 0 : commands_.back().at; }

 private:
  std::string fileName_;
  std::vector<InputCommand> commands_;
};

}  // namespace Engine
