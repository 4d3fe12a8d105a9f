// Parsing of the program's options; unknown options and missing values are errors, not guesses.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "savedata/DifficultyLevels.h"

namespace Zorvan::GuitarGame {

// Turns the argument list into a CommandLine and supplies the help text. ParseCommandLine walks
// the arguments once, from left to right, and fills the matching field for an option it knows.
// Problems go into the error field, so a caller has to look there before using the rest. Once a
// subcommand word appears, the remaining arguments are collected for it unread.
const char* Usage() {
  return "usage: guitar-game [--data-dir DIR] [--headless] [--scene NAME] [--level ID]\n"
         "                   [--difficulty Easy|Normal|Hard] [--autoplay perfect|human[:SEED]]\n"
         "                   [--all-levels]\n"
         "                   [--seconds S] [--screenshot FILE.png] [--screen WxH] [--report]\n"
         "                   [--input FILE] [--ui-dump FILE.json] [--analytics FILE]\n"
         "                   [--services FILE]\n"
         "                   [--assets DIR]\n"
         "       guitar-game [--data-dir DIR] prefs get KEY | set KEY | delete-all | keys\n"
         "       guitar-game [--data-dir DIR] progress show\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value it takes, so the loop does not read that value as an option. With
    // nothing left it sets the error and returns false, and callers then skip their own checks.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        cl.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // Tested first, so words after "prefs" or "progress" are not taken as options: in "prefs get
    // --help" the key is "--help". Options such as --data-dir therefore have to come before the
    // subcommand.
    if (!cl.command.empty()) {
      cl.command.push_back(a);
    } else if (a == "--data-dir") {
      value(cl.dataDir);
    } else if (a == "--assets") {
      value(cl.assetsDir);
    } else if (a == "--scene") {
      value(cl.scene);
    } else if (a == "--screenshot") {
      value(cl.screenshot);
    } else if (a == "--input") {
      value(cl.inputScript);
    } else if (a == "--ui-dump") {
      value(cl.uiDump);
    } else if (a == "--analytics") {
      value(cl.analytics);
    } else if (a == "--services") {
      value(cl.services);
    } else if (a == "--difficulty") {
      if (value(cl.difficulty) && !Game::DifficultyFromName(cl.difficulty)) {
        cl.error = "--difficulty is Easy, Normal or Hard";
      }
    } else if (a == "--autoplay") {
      if (value(cl.autoplay) && cl.autoplay != "perfect" && cl.autoplay.rfind("human", 0) != 0) {
        cl.error = "--autoplay is perfect or human[:SEED]";
      }
    } else if (a == "--level") {
      if (value(v)) {
        int id = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), id);
        // from_chars stops at the first character that does not fit, so p must also reach the end:
        // "12a" yields 12 but is refused.
        if (ec != std::errc() || p != v.data() + v.size()) cl.error = "--level needs a level id";
        else cl.level = id;
      }
    } else if (a == "--seconds") {
      if (value(v)) {
        double s = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
        // NaN passes a plain `s <= 0`, and a run of NaN or infinite seconds never ends.
        if (ec != std::errc() || p != v.data() + v.size() || !(s > 0) || !std::isfinite(s))
          cl.error = "--seconds needs a positive number";
        else cl.seconds = s;
      }
    } else if (a == "--screen") {
      if (value(v)) {
        int w = 0, h = 0;
        const char* end = v.data() + v.size();
        auto [px, ex] = std::from_chars(v.data(), end, w);
        // The bound is tested before *px is read, because "540" alone leaves px at the end. For
        // "540x960" px stops on the x and 960 must fill the rest.
        bool ok = ex == std::errc() && px < end && *px == 'x';
        if (ok) {
          auto [py, ey] = std::from_chars(px + 1, end, h);
          ok = ey == std::errc() && py == end;
        }
        if (!ok || w < 64 || h < 64 || w > 8192 || h > 8192) cl.error = "--screen needs WxH, 64 to 8192 pixels each";
        else cl.screenWidth = w, cl.screenHeight = h;
      }
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--report") {
      cl.report = true;
    } else if (a == "--all-levels") {
      cl.allLevels = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "prefs" || a == "progress") {
      cl.command.push_back(a);
    } else {
      cl.error = "unknown argument: " + a;
    }
    // The first error ends the parse, so a later argument cannot replace its message.
    if (!cl.error.empty()) break;
  }
  return cl;
}

}  // namespace Zorvan::GuitarGame
