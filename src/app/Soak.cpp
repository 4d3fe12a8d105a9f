// The soak run over every level, with the memory it holds after each song.
#include "app/Soak.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/LevelChoice.h"
#include "app/Report.h"
#include "app/SongRun.h"
#include "engine/Runtime.h"
#include "savedata/LevelWalk.h"
#include "savedata/SaveGame.h"

namespace Zorvan::GuitarGame {

// Plays the levels one after another in a single process and prints each result with the memory
// held afterwards, so that growth between songs shows. PlayAllLevels lists the ids, has
// ChooseLevel filter out the unplayable ones, and stops at the first song that gives no finished
// report.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // strtol skips the padding and stops at the unit: "VmRSS:   5120 kB" gives 5120.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

int PlayAllLevels(const CommandLine& cl, GameManager& manager) {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  if (!manager.GameProgress()->gameData) {
    std::cerr << "guitar-game: the progress record has no levels\n";
    return 1;
  }
  std::vector<int> ids;
  SaveData::ForEachLevel(*manager.GameProgress()->gameData,
                         [&](const SaveData::Difficulty&, const SaveData::Stage&,
                             const SaveData::Level& level) { ids.push_back(level.id); });
  CommandLine one = cl;
  // With an empty mode the autoplayer would only watch, and no notes would be played.
  if (one.autoplay.empty()) one.autoplay = "perfect";
  int played = 0;
  for (int id : ids) {
    one.level = id;
    std::string error;
    SaveData::Level* level = ChooseLevel(one, *manager.GameProgress(), error);
    if (!level) continue;  // not playable yet
    const std::optional<GameReport> report =
        PlaySongHeadless(runtime, manager, *level, one, MAX_SONG_SECONDS);
    if (!report || !report->ended) {
      std::cerr << "guitar-game: level " << id << " did not end\n";
      return 1;
    }
    ++played;
    std::string line = GameReportJson(*report);
    // Goes in just before the closing brace, so the line stays one JSON object.
    line.insert(line.size() - 1, ",\"residentKb\":" + std::to_string(ResidentKb()));
    // endl flushes, so finished songs are already printed if a later one stops the run.
    std::cout << line << std::endl;
  }
  return played > 0 ? 0 : 1;
}

}  // namespace Zorvan::GuitarGame
