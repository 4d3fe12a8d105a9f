// Fuzzes the merge of a stored progress record with the packaged layout and catalogue: no
// stored progress is lost (it is either used or kept untouched), the merged record is in
// range, reads back as written, and merging it again with the same packaged data changes
// nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/GameDataContainer.h"
#include "savedata/SaveGame.h"
#include "savedata/SongsDataContainer.h"
#include "engine/Log.h"
#include "engine/XmlRecord.h"

using namespace Zorvan::GuitarGame::SaveData;

namespace {

// Parts of an input: the stored record, the packaged layout, the packaged catalogue.
constexpr std::string_view SEPARATOR = "\n#\n";

void Require(bool condition) {
  if (!condition) std::abort();
}

template <class T>
std::optional<T> Read(std::string_view text) {
  return Engine::XmlRead<T>(text);
}

// How many entries of each id hold progress; the merge must leave at least as many of each id
// among the live and the kept entries.
struct Census {
  std::map<int, int> levels, stages, songs;
};

// Anything a new level lacks is the player's.
bool HasResults(const Level& l) {
  return l.BestScore || l.BestCombo || l.BestHitGood || l.BestHitGreat || l.BestHitMiss ||
         l.BestHitOk || l.BestHitPerfect || !(l.BestHitRate == 0) || l.IsPerfect ||
         l.IsPresentUnlocking || !l.IsScoreSynced || l.IsUnlock || l.IsWasOpened || l.Stars;
}

bool HasResults(const Stage& s) { return s.IsUnlock || s.IsPresentUnlocking; }
bool HasResults(const Song& s) { return s.isPerfect || s.is3Badges; }

// The stored entries that hold progress, kept ones included (a damaged record may keep
// entries without any).
Census StoredProgress(const SaveGame& record) {
  Census c;
  auto count = [](const auto& entry, std::map<int, int>& ids) {
    if (HasResults(entry)) ++ids[entry.id];
  };
  if (record.gameData)
    for (const Difficulty& d : record.gameData->difficultyCollection)
      for (const Stage& s : d.Stages) {
        count(s, c.stages);
        for (const Level& l : s.Levels) count(l, c.levels);
      }
  if (record.songsData)
    for (const Song& s : record.songsData->Songs) count(s, c.songs);
  if (record.keptProgress) {
    for (const Stage& s : record.keptProgress->Stages) count(s, c.stages);
    for (const Level& l : record.keptProgress->Levels) count(l, c.levels);
    for (const Song& s : record.keptProgress->Songs) count(s, c.songs);
  }
  return c;
}

// Every entry of the merged record, live or kept, by id.
Census AllEntries(const SaveGame& record) {
  Census c;
  if (record.gameData)
    for (const Difficulty& d : record.gameData->difficultyCollection)
      for (const Stage& s : d.Stages) {
        ++c.stages[s.id];
        for (const Level& l : s.Levels) ++c.levels[l.id];
      }
  if (record.songsData)
    for (const Song& s : record.songsData->Songs) ++c.songs[s.id];
  if (record.keptProgress) {
    for (const Stage& s : record.keptProgress->Stages) ++c.stages[s.id];
    for (const Level& l : record.keptProgress->Levels) ++c.levels[l.id];
    for (const Song& s : record.keptProgress->Songs) ++c.songs[s.id];
  }
  return c;
}

void RequireCovered(const std::map<int, int>& stored, const std::map<int, int>& after) {
  for (const auto& [id, count] : stored) {
    auto found = after.find(id);
    Require(found != after.end() && found->second >= count);
  }
}

void RequireInRange(const SaveGame& record) {
  Require(record.currentStageIndex >= 0);
  if (!record.gameData) return;
  for (const Difficulty& d : record.gameData->difficultyCollection) {
    Require(d.fallingTimeDots > 0 && std::isfinite(d.fallingTimeDots) && d.bonusStreak >= 1);
    for (const Stage& s : d.Stages)
      for (const Level& l : s.Levels)
        Require(l.Stars >= 0 && l.Stars <= 3 && l.BestScore >= 0 && l.BestCombo >= 0 &&
                l.BestHitRate >= 0 && l.BestHitRate <= 1 && l.BestHitMiss >= 0);
  }
  if (record.keptProgress)
    for (const Stage& s : record.keptProgress->Stages) Require(s.Levels.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Engine::Log::SetEcho(false), true);
  (void)quiet;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    const std::size_t cut = input.find(SEPARATOR);
    if (cut == std::string_view::npos) break;
    parts.push_back(input.substr(0, cut));
    input.remove_prefix(cut + SEPARATOR.size());
  }
  parts.push_back(input);
  parts.resize(3);

  std::optional<SaveGame> record = Read<SaveGame>(parts[0]);
  if (!record) return 0;
  // As the loaders give them: read, then checked.
  std::optional<GameDataContainer> layout = Read<GameDataContainer>(parts[1]);
  if (layout) layout->CheckValues("Fuzz/GameData");
  std::optional<SongsDataContainer> catalogue = Read<SongsDataContainer>(parts[2]);
  if (catalogue) catalogue->CheckValues("Fuzz/SongsData");

  const Census before = StoredProgress(*record);
  record->MergePackagedData(catalogue, layout);
  const Census after = AllEntries(*record);
  RequireCovered(before.levels, after.levels);
  RequireCovered(before.stages, after.stages);
  RequireCovered(before.songs, after.songs);
  RequireInRange(*record);

  const std::string merged = Engine::XmlWrite(*record);
  std::optional<SaveGame> again = Read<SaveGame>(merged);
  Require(again && Engine::XmlWrite(*again) == merged);
  again->MergePackagedData(catalogue, layout);
  Require(Engine::XmlWrite(*again) == merged);
  return 0;
}
