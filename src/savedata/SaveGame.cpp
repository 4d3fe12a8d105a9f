// The progress record's merge with the packaged data, its unlocking rules and its lookups.
#include "savedata/SaveGame.h"

#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/LimitedLog.h"
#include "engine/Log.h"
#include "engine/XmlRecord.h"
#include "savedata/Constants.h"
#include "savedata/LevelWalk.h"
#include "savedata/ValueRanges.h"

namespace Zorvan::GuitarGame::SaveData {

// Keeps the player's progress in step with the packaged songs and levels and answers questions
// about it. InitSaveGame() loads the packaged data and merges the stored results into it by id;
// the merged containers then replace songsData and gameData, and progress that found no place goes
// to keptProgress for the next merge. The lookups walk these containers in campaign order and
// return pointers into them, so such a pointer must not be used after a merge or a reset has
// replaced them.
Engine::Event<> SaveGame::OnMenuMusicSettingsChange;

namespace {
// The key the record is stored under, named in the log when its values are out of range.
constexpr const char* STORED_SOURCE = "SaveGame";
}  // namespace

void SaveGame::Schema(Engine::XmlSchema<SaveGame>& s) {
  s.Root("SaveGame");
  s.Element("isSlowTimeUnlocked", &SaveGame::isSlowTimeUnlocked);
  s.Element("isClearWayUnlocked", &SaveGame::isClearWayUnlocked);
  s.Element("isDoubleScoreUnlocked", &SaveGame::isDoubleScoreUnlocked);
  s.Element("isSlowTimeOn", &SaveGame::isSlowTimeOn);
  s.Element("isClearWayOn", &SaveGame::isClearWayOn);
  s.Element("isDoubleScoreOn", &SaveGame::isDoubleScoreOn);
  s.Element("isTotalScoreSynced", &SaveGame::isTotalScoreSynced);
  s.Element("isAPNAlertShowed", &SaveGame::isAPNAlertShowed);
  s.Element("isAPNAccepted", &SaveGame::isAPNAccepted);
  s.Element("isGameplayTutorialWatched", &SaveGame::isGameplayTutorialWatched);
  s.Element("isSlowTimeTutorialWatched", &SaveGame::isSlowTimeTutorialWatched);
  s.Element("isClearWayTutorialWatched", &SaveGame::isClearWayTutorialWatched);
  s.Element("isDoubleScoreTutorialWatched", &SaveGame::isDoubleScoreTutorialWatched);
  s.Element("isRateUsShowed1", &SaveGame::isRateUsShowed1);
  s.Element("isRateUsShowed2", &SaveGame::isRateUsShowed2);
  s.Element("isRateUsShowed3", &SaveGame::isRateUsShowed3);
  s.Element("isRateUsAllowed", &SaveGame::isRateUsAllowed);
  s.Element("isTooHardInfoAllowed", &SaveGame::isTooHardInfoAllowed);
  s.Element("isFXOn", &SaveGame::isFXOn);
  s.Element("isMenuMusicOn", &SaveGame::isMenuMusicOn);
  s.Element("currentdifficultyLevel", &SaveGame::currentdifficultyLevel);
  s.Element("currentStageIndex", &SaveGame::currentStageIndex);
  s.Element("gameData", &SaveGame::gameData);
  s.Element("songsData", &SaveGame::songsData);
  s.Element("keptProgress", &SaveGame::keptProgress);
  // This setter writes the same field as the element isMenuMusicOn above, but raises the change
  // event as well.
  s.Property("IsMenuMusicOn", &SaveGame::IsMenuMusicOn, &SaveGame::SetIsMenuMusicOn);
}

// The field is set before the event, so listeners that read it see the new value. The event is
// raised even when the value did not change.
void SaveGame::SetIsMenuMusicOn(bool value) {
  isMenuMusicOn = value;
  OnMenuMusicSettingsChange.Invoke();
}

namespace {

// Whether a stored entry holds anything of the player's that a new one lacks.
bool HasProgress(const Song& song) {
  return song.isPerfect || song.is3Badges;
}
// Only a stage's own flags count here; its levels are judged one by one.
bool HasProgress(const Stage& stage) {
  return stage.IsUnlock || stage.IsPresentUnlocking;
}
// Compares with a default-built level instead of with zeros, since not every default is zero:
// IsScoreSynced starts as true, so false is what counts as progress. The id, song and title are
// left out, as they come from the packaged data.
bool HasProgress(const Level& level) {
  const Level fresh;
  return level.BestCombo != fresh.BestCombo || level.BestHitGood != fresh.BestHitGood ||
         level.BestHitGreat != fresh.BestHitGreat || level.BestHitMiss != fresh.BestHitMiss ||
         level.BestHitOk != fresh.BestHitOk || level.BestHitPerfect != fresh.BestHitPerfect ||
         !(level.BestHitRate == fresh.BestHitRate) || level.BestScore != fresh.BestScore ||
         level.IsPerfect != fresh.IsPerfect ||
         level.IsPresentUnlocking != fresh.IsPresentUnlocking ||
         level.IsScoreSynced != fresh.IsScoreSynced || level.IsUnlock != fresh.IsUnlock ||
         level.IsWasOpened != fresh.IsWasOpened || level.Stars != fresh.Stars;
}

// Stored entries of one kind in walk order, handed out by id: the n-th taker of an id gets the
// n-th stored entry, so that even entries sharing an id keep their own results.
template <class T>
class StoredEntries {
 public:
  // Keeps a pointer to the entry, not a copy, so the container it lives in must stay alive and
  // unchanged as long as this object is used.
  void Add(const T& entry) {
    byId_[entry.id].indices.push_back(entries_.size());
    entries_.push_back({&entry, false});
  }
  // Returns null when the id is unknown or its entries are used up. With id 7 stored at positions
  // 0 and 3, the first Take(7) gives entry 0, the second entry 3 and the third null.
  const T* Take(int id) {
    auto found = byId_.find(id);
    if (found == byId_.end() || found->second.next == found->second.indices.size()) return nullptr;
    Entry& entry = entries_[found->second.indices[found->second.next++]];
    entry.taken = true;
    return entry.value;
  }
  // Copies of the entries nobody took that hold some of the player's progress.
  std::vector<T> Untaken() const {
    std::vector<T> left;
    for (const Entry& entry : entries_)
      if (!entry.taken && HasProgress(*entry.value)) left.push_back(*entry.value);
    return left;
  }

 private:
  struct Entry {
    const T* value;
    bool taken;
  };
  // Positions in entries_ of the entries sharing one id, in the order added. They are indices
  // because entries_ may move its elements while it grows; `next` is the first one not yet handed
  // out.
  struct Queue {
    std::vector<std::size_t> indices;
    std::size_t next = 0;
  };
  std::vector<Entry> entries_;
  std::unordered_map<int, Queue> byId_;
};

// Packaged ids must be unique; a repeated one is reported, and each copy is matched on its own.
template <class T>
void ReportRepeatedIds(const std::vector<const T*>& entries, const char* kind,
                       std::string_view source) {
  // Counts the uses of each id. Reporting at exactly the second use gives one message per id, even
  // when it occurs five times.
  std::unordered_map<int, int> seen;
  Engine::LimitedLog log(Engine::LogLevel::Error, std::string(source) + ": repeated ids");
  for (const T* entry : entries) {
    if (++seen[entry->id] == 2) {
      log.Add([&] {
        return std::string(source) + ": " + kind + " id " + std::to_string(entry->id) +
               " is used more than once";
      });
    }
  }
}

template <class T>
std::string IdList(const std::vector<T>& entries) {
  // Keeps the log line short: 12 entries give ten ids followed by ", ...", while exactly ten give
  // no dots.
  constexpr std::size_t SHOWN = 10;
  std::string list;
  for (std::size_t i = 0; i < entries.size() && i < SHOWN; ++i)
    list += (i ? ", " : "") + std::to_string(entries[i].id);
  if (entries.size() > SHOWN) list += ", ...";
  return list;
}

// Overwrites the packaged level's results and flags with the stored ones, even where the stored
// flag is false. The id, SongId and Title stay as packaged, so an update can give a level another
// song or title. A new result field has to be added here and in HasProgress(), or the merge drops
// it.
void CopyResults(Level& level, const Level& stored, Engine::LimitedLog& log) {
  level.BestScore = stored.BestScore;
  level.BestCombo = stored.BestCombo;
  level.BestHitRate = stored.BestHitRate;
  level.BestHitPerfect = stored.BestHitPerfect;
  level.BestHitGreat = stored.BestHitGreat;
  level.BestHitGood = stored.BestHitGood;
  level.BestHitOk = stored.BestHitOk;
  level.BestHitMiss = stored.BestHitMiss;
  level.IsUnlock = stored.IsUnlock;
  level.IsPresentUnlocking = stored.IsPresentUnlocking;
  level.Stars = stored.Stars;
  level.IsPerfect = stored.IsPerfect;
  level.IsScoreSynced = stored.IsScoreSynced;
  level.IsWasOpened = stored.IsWasOpened;
  // The check comes last, as it works on the values just copied.
  ValueRanges::CheckResults(level, STORED_SOURCE, log);
}

}  // namespace

// Either load may come back empty; the merge handles songs and layout separately, so one failing
// does not hold up the other.
void SaveGame::InitSaveGame() {
  MergePackagedData(SongsDataContainer::LoadSongsFromXml(),
                    GameDataContainer::LoadDialogsFromXml());
}

// Takes both containers by value because the packaged entries are filled with the stored results
// in place and then moved into the record. For songs and for the layout the steps are the same:
// collect the stored entries, let each packaged one take its match by id, set aside what is left,
// then replace the old container. The order matters, since the collected entries are pointers into
// the old one.
void SaveGame::MergePackagedData(std::optional<SongsDataContainer> catalogue,
                                 std::optional<GameDataContainer> layout) {
  // The kept entries are matched after the stored layout's own, and what is left of both is
  // kept anew; the old list lives until the end, as the stored entries point into it.
  const KeptProgress previous = keptProgress ? std::move(*keptProgress) : KeptProgress{};
  KeptProgress kept;
  Engine::LimitedLog outOfRange(Engine::LogLevel::Error,
                                std::string(STORED_SOURCE) + ": values out of range");

  // A packaged resource that cannot be read is a broken build; keeping what the player has is
  // better than storing a record without it at the next save.
  if (catalogue) {
    StoredEntries<Song> stored;
    if (songsData)
      for (const Song& song : songsData->Songs) stored.Add(song);
    // Added after the record's own songs, so when both have an id, the record's entry is handed
    // out first.
    for (const Song& song : previous.Songs) stored.Add(song);
    std::vector<const Song*> packaged;
    for (Song& song : catalogue->Songs) {
      packaged.push_back(&song);
      // A song without a match is new to the player and stays as packaged.
      if (const Song* match = stored.Take(song.id)) {
        song.isPerfect = match->isPerfect;
        song.is3Badges = match->is3Badges;
      }
    }
    ReportRepeatedIds(packaged, "song", Constants::songsDataXMLPath);
    // Has to run before the assignment below, which destroys the old songs that `stored` points
    // to.
    kept.Songs = stored.Untaken();
    songsData = std::move(catalogue);
  } else {
    Engine::Log::Error("InitSaveGame: the song catalogue cannot be loaded; stored songs kept");
    // The stored songs remain in use without a merge, so their values still need the range check.
    if (songsData) songsData->CheckValues(STORED_SOURCE);
    kept.Songs = previous.Songs;
  }

  // A record without a layout is merged as well: no stored difficulty is found then, so the
  // packaged stages and levels are taken as they are.
  if (!gameData) Engine::Log::Warning("this.gameData == null");
  if (layout) {
    // Stages and levels are collected separately, so a level can find its results even when its
    // stage is gone.
    StoredEntries<Stage> storedStages;
    StoredEntries<Level> storedLevels;
    if (gameData) {
      for (const Difficulty& difficulty : gameData->difficultyCollection) {
        for (const Stage& stage : difficulty.Stages) {
          storedStages.Add(stage);
          for (const Level& level : stage.Levels) storedLevels.Add(level);
        }
      }
    }
    for (const Stage& stage : previous.Stages) storedStages.Add(stage);
    for (const Level& level : previous.Levels) storedLevels.Add(level);

    std::vector<const Stage*> packagedStages;
    std::vector<const Level*> packagedLevels;
    for (Difficulty& difficulty : layout->difficultyCollection) {
      // Looks in the old gameData, which is replaced only after this loop. A difficulty the record
      // does not have takes nothing from the stored entries and keeps its packaged values.
      const bool stored = GetDifficulty(difficulty.difficultyLevel) != nullptr;
      for (Stage& stage : difficulty.Stages) {
        packagedStages.push_back(&stage);
        // Collected before the skip below, so the report on repeated ids also covers difficulties
        // that are new to the record.
        for (const Level& level : stage.Levels) packagedLevels.push_back(&level);
        if (!stored) continue;
        // Stages and levels are matched by id anywhere in the record, so a level moved to
        // another stage or difficulty keeps its results.
        if (const Stage* match = storedStages.Take(stage.id)) {
          stage.IsUnlock = match->IsUnlock;
          stage.IsPresentUnlocking = match->IsPresentUnlocking;
        }
        // Runs whether or not the stage itself had a match.
        for (Level& level : stage.Levels) {
          if (const Level* match = storedLevels.Take(level.id))
            CopyResults(level, *match, outOfRange);
        }
      }
    }
    ReportRepeatedIds(packagedStages, "stage", Constants::gameDataXMLPath);
    ReportRepeatedIds(packagedLevels, "level", Constants::gameDataXMLPath);
    kept.Stages = storedStages.Untaken();
    // The copied stages still carry their levels; those without a match are kept in the list of
    // levels, so leaving them here would store them twice.
    for (Stage& stage : kept.Stages) stage.Levels.clear();
    kept.Levels = storedLevels.Untaken();
    // Ends the life of the old stages and levels, so everything needed from them has been copied
    // by now.
    gameData = std::move(layout);
  } else {
    Engine::Log::Error("InitSaveGame: the level layout cannot be loaded; stored layout kept");
    if (gameData) {
      gameData->CheckValues(STORED_SOURCE);
    }
    // Nothing was matched, so the entries kept earlier are carried over unchanged.
    kept.Stages = previous.Stages;
    kept.Levels = previous.Levels;
  }

  // The old list was moved from at the start, so keptProgress has to be either cleared or given
  // the new one.
  if (kept.Empty()) {
    keptProgress.reset();
  } else {
    Engine::Log::Warning(
        "InitSaveGame: progress on what the packaged data no longer has is kept: "
        "levels [" +
        IdList(kept.Levels) + "], stages [" + IdList(kept.Stages) + "], songs [" +
        IdList(kept.Songs) + "]");
    keptProgress = std::move(kept);
  }
  // Comes last because the number of stages is that of the new layout.
  CheckStageIndex();
}

// Index 0 is accepted even without stages, so a missing difficulty or layout is no error by
// itself. With four stages, 0 to 3 stay, while 4 and -1 become 0.
void SaveGame::CheckStageIndex() {
  const Difficulty* difficulty = GetDifficulty(currentdifficultyLevel);
  const int stages = difficulty ? static_cast<int>(difficulty->Stages.size()) : 0;
  if (currentStageIndex >= 0 && (currentStageIndex < stages || currentStageIndex == 0)) return;
  Engine::Log::Error(std::string(STORED_SOURCE) + ": currentStageIndex " +
                     std::to_string(currentStageIndex) + " is out of range; 0 is used");
  currentStageIndex = 0;
}

// Takes fresh packaged data without merging, so the results in songsData and gameData are lost.
// Afterwards the first stage and first level of each difficulty are opened, to give the player
// somewhere to start.
void SaveGame::ResetSaveGame() {
  Engine::Log::Warning("SaveGame ResetSaveGame()");
  songsData = SongsDataContainer::LoadSongsFromXml();
  currentdifficultyLevel = DifficultyLevels::Normal;
  gameData = GameDataContainer::LoadDialogsFromXml();

  isAPNAlertShowed = false;
  isAPNAccepted = false;
  isClearWayOn = false;
  isDoubleScoreOn = false;
  isSlowTimeUnlocked = false;
  isClearWayUnlocked = false;
  isDoubleScoreUnlocked = false;
  isSlowTimeOn = false;
  isRateUsAllowed = true;
  isTooHardInfoAllowed = true;
  isFXOn = true;
  isMenuMusicOn = true;

  // The layout could not be loaded, so there is nothing to unlock; the songs and settings above
  // are reset all the same.
  if (!gameData) return;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    if (difficulty.Stages.empty()) continue;
    Stage& first = difficulty.Stages.front();
    first.IsUnlock = true;
    // Goes through UnlockLevel() instead of setting the flag, so a first stage with a single level
    // opens the second stage too.
    if (!first.Levels.empty()) UnlockLevel(first.Levels.front());
  }
}

// Sets the flag on the object passed in, so it has to be the record's own level, not a copy. The
// level is then searched by id to open its stage. In a stage of five levels, unlocking the one at
// index 4 also opens the next stage (4 + 1 == 5); the last stage of a difficulty opens nothing in
// the next difficulty.
void SaveGame::UnlockLevel(Level& level) {
  level.IsUnlock = true;
  if (!gameData) return;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    for (std::size_t s = 0; s < difficulty.Stages.size(); ++s) {
      Stage& stage = difficulty.Stages[s];
      for (std::size_t l = 0; l < stage.Levels.size(); ++l) {
        if (stage.Levels[l].id != level.id) continue;
        stage.IsUnlock = true;
        // The stage after opens on the map as soon as the last level before it is unlocked.
        if (l + 1 == stage.Levels.size() && s + 1 < difficulty.Stages.size())
          difficulty.Stages[s + 1].IsUnlock = true;
        return;
      }
    }
  }
}

// Changes only the unlock flags: scores stay, so levels never finished still count as unfinished.
void SaveGame::UnlockAllLevels() {
  if (!gameData) return;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    for (Stage& stage : difficulty.Stages) {
      stage.IsUnlock = true;
      for (Level& level : stage.Levels) level.IsUnlock = true;
    }
  }
}

// Null when no songs are loaded or the id is unknown, so callers have to check.
Song* SaveGame::GetSong(int id) {
  if (!songsData) return nullptr;
  for (Song& song : songsData->Songs) {
    if (song.id == id) return &song;
  }
  return nullptr;
}

// Gives the first entry of that level; the merge also uses it to tell whether the record has a
// difficulty at all.
Difficulty* SaveGame::GetDifficulty(DifficultyLevels difficultyLevel) {
  if (!gameData) return nullptr;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    if (difficulty.difficultyLevel == difficultyLevel) return &difficulty;
  }
  return nullptr;
}

Stage* SaveGame::GetStage(int stageId) {
  if (!gameData) return nullptr;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    for (Stage& stage : difficulty.Stages) {
      if (stage.id == stageId) return &stage;
    }
  }
  return nullptr;
}

// Compares ids, not addresses, so a copy of a level finds its stage too.
Stage* SaveGame::GetStage(const Level& level) {
  Stage* found = nullptr;
  if (gameData) {
    ForEachLevel(*gameData, [&](Difficulty&, Stage& stage, const Level& candidate) {
      if (candidate.id == level.id) found = &stage;
      // Returning true ends the walk, so the first match in campaign order wins.
      return found != nullptr;
    });
  }
  return found;
}

Level* SaveGame::GetLevel(int levelId) {
  Level* found = nullptr;
  if (gameData) {
    ForEachLevel(*gameData, [&](Difficulty&, Stage&, Level& level) {
      if (level.id == levelId) found = &level;
      return found != nullptr;
    });
  }
  return found;
}

// Searches one difficulty only, as a song may be used in several. If it occurs twice there, the
// earlier level is returned.
Level* SaveGame::GetLevelWithSong(int songId, DifficultyLevels difficultyLevel) {
  Level* found = nullptr;
  if (Difficulty* difficulty = GetDifficulty(difficultyLevel)) {
    ForEachLevel(*difficulty, [&](Stage&, Level& level) {
      if (level.SongId == songId) found = &level;
      return found != nullptr;
    });
  }
  return found;
}

// Walks in the same order as GetLevelWithSong(), so for equal arguments it gives the stage that
// holds the level found there.
Stage* SaveGame::GetStageWithSong(int songId, DifficultyLevels difficultyLevel) {
  Stage* found = nullptr;
  if (Difficulty* difficulty = GetDifficulty(difficultyLevel)) {
    ForEachLevel(*difficulty, [&](Stage& stage, const Level& level) {
      if (level.SongId == songId) found = &stage;
      return found != nullptr;
    });
  }
  return found;
}

// Goes on across the borders of stages and difficulties: after the last level of one comes the
// first of the next. Null for the very last level and for an id not in the layout.
Level* SaveGame::GetNextLevel(const Level& level) {
  Level* next = nullptr;
  bool found = false;
  if (gameData) {
    ForEachLevel(*gameData, [&](Difficulty&, Stage&, Level& candidate) {
      if (found) next = &candidate;
      // Set after the test above, so a level is not returned as its own successor. For ids 4, 5, 6
      // and level 5, the visit of 5 sets `found` and the visit of 6 sets `next` and ends the walk.
      found = candidate.id == level.id;
      return next != nullptr;
    });
  }
  return next;
}

// Picks the level to offer the player: the furthest unlocked one without a score, else the
// furthest unlocked one. With A scored, B not and C scored, all unlocked, it is B; once B has a
// score, it is C. Null when nothing is unlocked.
Level* SaveGame::GetCurrentLevelForDifficulty(DifficultyLevels difficultyLevel) {
  Difficulty* difficulty = GetDifficulty(difficultyLevel);
  if (!difficulty) return nullptr;
  Level* furthestUnlocked = nullptr;
  Level* furthestUnfinished = nullptr;
  // Walks backwards, so the first hit is the furthest and the null checks below keep it. Levels in
  // a locked stage are passed over, whatever their own flags say.
  for (auto stage = difficulty->Stages.rbegin(); stage != difficulty->Stages.rend(); ++stage) {
    if (!stage->IsUnlock) continue;
    for (auto level = stage->Levels.rbegin(); level != stage->Levels.rend(); ++level) {
      if (!level->IsUnlock) continue;
      if (!furthestUnlocked) furthestUnlocked = &*level;
      if (!furthestUnfinished && level->BestScore == 0) furthestUnfinished = &*level;
    }
  }
  return furthestUnfinished ? furthestUnfinished : furthestUnlocked;
}

// One such song is enough; a level whose song is not in the catalogue does not count.
bool SaveGame::GetIsStageAvailableSoon(const Stage& stage) {
  for (const Level& level : stage.Levels) {
    const Song* song = GetSong(level.SongId);
    if (song && song->IsAvailableSoon) return true;
  }
  return false;
}

namespace {
// Totals saturate instead of overflowing: a damaged record may hold any numbers.
int SaturatedInt(std::int64_t sum) {
  // Two scores of 2,000,000,000 add up to 4,000,000,000, which is returned as INT_MAX,
  // 2,147,483,647.
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}
}  // namespace

// Adds up the best scores over all difficulties, in 64 bits so that the sum itself does not
// overflow; 0 without a layout.
int SaveGame::GetTotalScore() const {
  std::int64_t sum = 0;
  if (gameData)
    ForEachLevel(*gameData, [&](const Difficulty&, const Stage&, const Level& level) {
      // The visit returns nothing, so the walk does not stop early and reaches every level.
      sum += level.BestScore;
    });
  return SaturatedInt(sum);
}

// The badges are the levels' stars, added up over all difficulties in the same way as the score.
int SaveGame::GetTotalBadgesNo() const {
  std::int64_t sum = 0;
  if (gameData)
    ForEachLevel(*gameData, [&](const Difficulty&, const Stage&, const Level& level) {
      sum += level.Stars;
    });
  return SaturatedInt(sum);
}

}  // namespace Zorvan::GuitarGame::SaveData
