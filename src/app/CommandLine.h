// The program's command line: options of the play mode and the subcommands.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Zorvan::GuitarGame {

struct CommandLine {
  std::string dataDir;
  std::string assetsDir;
  std::string scene;
  std::string screenshot;
  std::string difficulty;
  std::string autoplay;
  // A script of timed input (--input), the interface written when the run ends (--ui-dump),
  // and the analytics events' file (--analytics); empty when not asked.
  std::string inputScript;
  std::string uiDump;
  std::string analytics;
  // A settings file replacing the packaged service settings (--services); empty when not asked.
  std::string services;
  std::optional<int> level;
  double seconds = -1;
  // The screen in pixels (a window's size in points); 540x960 unless asked.
  int screenWidth = 540, screenHeight = 960;
  bool headless = false;
  bool report = false;
  // Every playable level of every difficulty in turn, in one process (the soak run).
  bool allLevels = false;
  bool help = false;
  // A subcommand and its arguments ("prefs get KEY", "progress show"); empty to play.
  std::vector<std::string> command;
  std::string error;  // set when the line cannot be understood
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace Zorvan::GuitarGame
