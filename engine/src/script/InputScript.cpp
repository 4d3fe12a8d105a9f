// Parsing of input scripts: words split on blanks, numbers read strictly, every line checked.
#include "engine/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace Engine {
namespace {

// Scripts are written by hand and small; a larger file is a mistake (a wrong path).
constexpr std::size_t MAX_SCRIPT_BYTES = 1u << 20;

// The words are views into `line`, so its text must outlive them. A line of blanks gives an empty
// list.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    // Trailing blanks leave `end == i` at the end of the line; without this test they would add an
    // empty word.
    if (end > i) words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// The text from the start of words[first] to the end of words[last], inner blanks kept: object
// names and file names may hold spaces.
std::string Joined(const std::vector<std::string_view>& words, std::size_t first,
                   std::size_t last) {
  // Subtracting these pointers is valid only because the words are views into one line. Words from
  // different buffers must not be mixed here.
  const char* begin = words[first].data();
  const char* end = words[last].data() + words[last].size();
  return std::string(begin, static_cast<std::size_t>(end - begin));
}

// The whole word must be a finite number. "1.5" passes; "1.5s" leaves a rest, "+1" has a sign
// from_chars does not take, and "inf" parses but fails the isfinite test.
std::optional<float> Number(std::string_view word) {
  float value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// A comment starts with `#` at the start of a word and runs to the end of the line.
std::string_view WithoutComment(std::string_view line) {
  // "tap Item#2" keeps its `#`, while "tap Item #2" is cut to "tap Item ". A path therefore cannot
  // hold a word that begins with `#`.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  }
  return line;
}

// Checks one line and fills the caller's command through a reference. Each handler returns an
// empty string on success or the problem as text, and after a problem the command may be half
// filled, so it must be dropped. The list needs at least one word, since Parse reads the time
// without checking.
class LineParser {
 public:
  LineParser(std::vector<std::string_view> words, InputCommand& command)
      : words_(std::move(words)), c_(command) {}

  // Empty when the line is good; otherwise what is wrong with it.
  std::string Parse() {
    const std::optional<float> at = Number(words_[0]);
    if (!at) return "the time \"" + std::string(words_[0]) + "\" is not a number";
    if (*at < 0) return "the time " + std::string(words_[0]) + " is before the start";
    c_.at = *at;
    if (words_.size() < 2) return "a command must follow the time";
    const std::string_view name = words_[1];
    // Arguments start at words_[2]. "2.5 swipe 10 20 30 40 0.5" has seven words, so args_ is 5;
    // the handlers check it before they index.
    args_ = words_.size() - 2;
    if (name == "tap") return Tap();
    if (name == "tapat") return TapAt();
    if (name == "hold") return Hold();
    if (name == "swipe") return Swipe();
    if (name == "key") return KeyCommand();
    if (name == "screenshot")
      return FileCommand(InputCommand::Kind::Screenshot, "screenshot FILE.png");
    if (name == "dump") return FileCommand(InputCommand::Kind::Dump, "dump FILE.json");
    if (name == "quit") {
      c_.kind = InputCommand::Kind::Quit;
      return args_ == 0 ? "" : "quit takes no arguments";
    }
    return "unknown command \"" + std::string(name) + "\"";
  }

 private:
  std::string Tap() {
    c_.kind = InputCommand::Kind::Tap;
    if (args_ == 0) return "tap needs the path of an object";
    c_.argument = Joined(words_, 2, words_.size() - 1);
    return "";
  }

  std::string TapAt() {
    c_.kind = InputCommand::Kind::TapAt;
    if (args_ != 2) return "tapat needs X Y";
    return Point(2, c_.from);
  }

  // hold X Y SECONDS, or hold PATH SECONDS (a path may hold blanks, so the last word is the time).
  std::string Hold() {
    if (args_ < 2) return "hold needs PATH SECONDS or X Y SECONDS";
    const std::optional<float> seconds = Number(words_.back());
    if (!seconds || *seconds <= 0)
      return "hold needs a positive number of seconds, not \"" + std::string(words_.back()) + "\"";
    c_.seconds = *seconds;
    // Two numbers before the time make a point: "hold 100 200 1.5" presses (100, 200) for 1.5
    // seconds. "hold Big Button 2" fails the number test and holds the object "Big Button". With
    // any other argument count the words form a path, even if they are all numbers.
    if (args_ == 3 && Number(words_[2]) && Number(words_[3])) {
      c_.kind = InputCommand::Kind::HoldAt;
      return Point(2, c_.from);
    }
    c_.kind = InputCommand::Kind::Hold;
    // size() - 2 is the last word before the seconds; the check for two arguments keeps it at 2 or
    // above.
    c_.argument = Joined(words_, 2, words_.size() - 2);
    return "";
  }

  std::string Swipe() {
    c_.kind = InputCommand::Kind::Swipe;
    if (args_ != 5) return "swipe needs X1 Y1 X2 Y2 SECONDS";
    // The five arguments sit at 2 and 3 (start), 4 and 5 (end) and 6 (seconds).
    if (std::string e = Point(2, c_.from); !e.empty()) return e;
    if (std::string e = Point(4, c_.to); !e.empty()) return e;
    const std::optional<float> seconds = Number(words_[6]);
    if (!seconds || *seconds <= 0)
      return "swipe needs a positive number of seconds, not \"" + std::string(words_[6]) + "\"";
    c_.seconds = *seconds;
    return "";
  }

  std::string KeyCommand() {
    c_.kind = InputCommand::Kind::Key;
    if (args_ != 1) return "key needs one key name";
    const std::optional<Key> key = Input::KeyFromName(words_[2]);
    if (!key) return "unknown key \"" + std::string(words_[2]) + "\"";
    c_.key = *key;
    return "";
  }

  // Only the presence of a name is checked here; whether the file can be written shows when the
  // command runs.
  std::string FileCommand(InputCommand::Kind kind, const char* usage) {
    c_.kind = kind;
    if (args_ == 0) return std::string(usage) + ": the file is missing";
    c_.argument = Joined(words_, 2, words_.size() - 1);
    return "";
  }

  // The caller must have checked that words_[first + 1] exists. `out` is written only when both
  // numbers are good.
  std::string Point(std::size_t first, Vector2& out) {
    const std::optional<float> x = Number(words_[first]);
    const std::optional<float> y = Number(words_[first + 1]);
    if (!x || !y)
      return "\"" + std::string(words_[first]) + " " + std::string(words_[first + 1]) +
             "\" is not a point in pixels";
    out = {*x, *y};
    return "";
  }

  std::vector<std::string_view> words_;
  InputCommand& c_;
  std::size_t args_ = 0;
};

}  // namespace

// Stops at the first bad line and returns nothing, so a script is never partly accepted. Text with
// no commands gives an empty script.
std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName,
                                              std::string& error) {
  InputScript script;
  script.fileName_ = fileName;
  int lineNumber = 0;
  std::size_t start = 0;
  // `<=` with `start = end + 1` ends the loop just past the text: for "0 quit" (6 bytes) start
  // becomes 7. A final newline yields one more empty line, which is skipped below.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so messages give the line's real place
    // in the file.
    ++lineNumber;
    // Words does not treat `\r` as a blank; left in place it would stick to the last word and make
    // a number or key name fail.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words = Words(WithoutComment(line));
    if (words.empty()) continue;
    InputCommand command;
    command.line = lineNumber;
    std::string problem = LineParser(std::move(words), command).Parse();
    // Equal times are allowed and keep their file order. The runner stops at the first command
    // that is not due, so a later line with an earlier time would run late. The problem test comes
    // first because a failed line may have no time set.
    if (problem.empty() && !script.commands_.empty() && command.at < script.commands_.back().at) {
      problem = "the time goes back: line " + std::to_string(script.commands_.back().line) +
                " runs later";
    }
    if (!problem.empty()) {
      error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
      return std::nullopt;
    }
    script.commands_.push_back(std::move(command));
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": the input script cannot be read";
    return std::nullopt;
  }
  // One byte over the limit is enough to tell a file of exactly the limit from a larger one,
  // without reading the rest.
  std::string text(MAX_SCRIPT_BYTES + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // Reaching the end before the buffer is full is normal and sets only the eof and fail flags, so
  // bad() is the one to test.
  if (in.bad()) {
    error = file + ": the input script cannot be read";
    return std::nullopt;
  }
  if (text.size() > MAX_SCRIPT_BYTES) {
    error =
        file + ": the input script is larger than " + std::to_string(MAX_SCRIPT_BYTES) + " bytes";
    return std::nullopt;
  }
  return Parse(text, file, error);
}

}  // namespace Engine
