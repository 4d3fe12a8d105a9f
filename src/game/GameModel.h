// The state of the song being played: level, song, chart, song clock, score, counters, the
// allowed power-ups and the game's state, with change events for the views.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/Note.h"
#include "savedata/DifficultyLevels.h"

namespace Zorvan::GuitarGame::SaveData {
class SaveGame;
struct Level;
struct Song;
}  // namespace Zorvan::GuitarGame::SaveData

namespace Zorvan::GuitarGame::Game {

class GameModel {
 public:
  enum class GameStates : std::int32_t {
    Run = 0,
    Pause = 1,
    GameWin = 2,
    GameOver = 3,
    Tutorial = 4,
    AlertView = 5
  };
  using DifficultyLevels = Game::DifficultyLevels;
  enum class PowerUpType : std::int32_t { SlowTime = 0, ClearWay = 1, DoubleScore = 2 };

  using ModelAction = std::function<void()>;
  using ModelFloatAction = std::function<void(float)>;
  using NoteList = std::vector<std::unique_ptr<Note>>;

  static constexpr float VISUAL_DELAY = 0.1f;
  static constexpr float MISS_MARGIN = 0.05f;
  static constexpr float TOO_EARLY_MARGIN = 0.3f;
  static constexpr int SCORE_FOR_OK = 6;
  static constexpr int SCORE_FOR_GOOD = 7;
  static constexpr int SCORE_FOR_GREAT = 8;
  static constexpr int SCORE_FOR_PERFECT = 10;
  static constexpr float DIFFICULTY_HARD_MULTIPLIER = 1.1f;
  static constexpr float SLOWTIME_DURATION = 6.0f;
  static constexpr float DOUBLESCORE_DURATION = 5.0f;
  static constexpr float SLOWTIME_SPEED = 0.6f;
  // The slow-time blend grows by this much per second of game time.
  static constexpr float SLOWTIME_SWAP_SPEED = 1.0f;

  // Seconds added to every chart time; the map's chart-offset field writes it.
  static float NOTES_SWIFT;
  // Seconds a note falls before it must be played; set per level from the difficulty.
  static float FALLING_TIME_DOTS;
  // Seconds a note keeps falling after the hit line.
  static float EXTRA_FALLING_TIME;
  // Notes in a row per streak bonus; set per level from the difficulty.
  static int BONUS_STREAK;
  static int MAX_MULTIPLIER;

  // This frame's game-time duration; the scrolling stripes follow it.
  static float DeltaTime() { return deltaTime; }
  static void SetDeltaTime(float value);
  static inline Engine::Event<float> OnDeltaTimeChange;

  // The level and its song are the live progress record's (the progress update writes into
  // them); the song is the record's song with the level's SongId, none without a record.
  GameModel(SaveData::Level& levelModel, SaveData::SaveGame* progress);
  GameModel(const GameModel&) = delete;
  GameModel& operator=(const GameModel&) = delete;

  Engine::Event<> OnGameStateChange;
  Engine::Event<> OnScoreChange;
  Engine::Event<> OnHitRateChange;
  Engine::Event<> OnProgressChange;
  Engine::Event<> OnStreakChange;
  Engine::Event<> OnScoreBonusChange;
  Engine::Event<> OnScoreBonusProgressChange;

  // Power-ups used since the last report to the achievements.
  int usedPowerupsCount = 0;
  // Reported with the too-hard prompt; nothing assigns it.
  int levelId = 0;

  SaveData::Level& LevelModel() const { return *levelModel; }
  // The record the level and song belong to, for the views that show more of it; none when the
  // model was made without one.
  SaveData::SaveGame* GameProgress() const { return gameProgress; }
  // None when the catalogue has no song of the level's SongId.
  SaveData::Song* SongModel() const { return songModel; }
  const std::string& MidiFilePath() const { return midiFilePath; }
  const std::string& AudioClipFilePath() const { return audioClipFilePath; }
  const std::string& GuitarAudioClipFilePath() const { return guitarAudioClipFilePath; }

  DifficultyLevels DifficultyLevel() const { return difficultyLevel; }
  void SetDifficultyLevel(DifficultyLevels value);
  int BonusComboScore() const { return bonusComboScore; }
  void SetBonusComboScore(int value) { bonusComboScore = value; }

  GameStates GameState() const { return gameState; }
  void SetGameState(GameStates value);

  NoteList& Notes() { return notes; }
  const NoteList& Notes() const { return notes; }
  void SetNotes(NoteList value) { notes = std::move(value); }

  float TrackLength() const { return trackLength; }
  void SetTrackLength(float value) { trackLength = value; }
  double TrackTime() const { return trackTime; }
  void SetTrackTime(double value);
  float Progress() const { return progress; }
  void SetProgress(float value);

  int Score() const { return score; }
  void SetScore(int value);
  int ScoreBonusMultiplier() const { return scoreBonusMultiplier; }
  void SetScoreBonusMultiplier(int value);
  float ScoreBonusProgress() const { return scoreBonusProgress; }
  void SetScoreBonusProgress(float value);
  int ScorePowerUpMultiplier() const { return scorePowerUpMultiplier; }
  void SetScorePowerUpMultiplier(int value) { scorePowerUpMultiplier = value; }

  int StreakCount() const { return streakCount; }
  void SetStreakCount(int value);
  int StreakInRowMaxCount() const { return streakInRowMaxCount; }
  void SetStreakInRowMaxCount(int value) { streakInRowMaxCount = value; }
  int StreakBonusCount() const { return streakBonusCount; }
  void SetStreakBonusCount(int value) { streakBonusCount = value; }

  int HitGoodCount() const { return hitGoodCount; }
  void SetHitGoodCount(int value) { hitGoodCount = value; }
  int HitTotalCount() const { return hitTotalCount; }
  // Also recomputes the hit rate.
  void SetHitTotalCount(int value);
  int MissHitCount() const { return missHitCount; }
  void SetMissHitCount(int value) { missHitCount = value; }
  int HitQualityPerfectCount() const { return hitQualityPerfectCount; }
  void SetHitQualityPerfectCount(int value) { hitQualityPerfectCount = value; }
  int HitQualityGreatCount() const { return hitQualityGreatCount; }
  void SetHitQualityGreatCount(int value) { hitQualityGreatCount = value; }
  int HitQualityGoodCount() const { return hitQualityGoodCount; }
  void SetHitQualityGoodCount(int value) { hitQualityGoodCount = value; }
  int HitQualityOkCount() const { return hitQualityOkCount; }
  void SetHitQualityOkCount(int value) { hitQualityOkCount = value; }
  float HitRate() const { return hitRate; }
  void SetHitRate(float value);

  bool IsSlowTimeAvailable() const { return isSlowTimeAvailable; }
  void SetIsSlowTimeAvailable(bool value) { isSlowTimeAvailable = value; }
  bool IsClearWayAvailable() const { return isClearWayAvailable; }
  void SetIsClearWayAvailable(bool value) { isClearWayAvailable = value; }
  bool IsDoubleScoreAvailable() const { return isDoubleScoreAvailable; }
  void SetIsDoubleScoreAvailable(bool value) { isDoubleScoreAvailable = value; }

  // A hit rate of 1, within a millionth; a game without hits or misses is not perfect.
  bool IsPerfect() const;
  // Badges earned by the hit rate: 0 below 0.7, 1 below 0.8, 2 below 0.9, else 3.
  int GetCurrentStarsNo() const;

  // Points of each streak bonus on a difficulty.
  static int BonusComboScoreFor(DifficultyLevels difficulty);

 private:
  static inline float deltaTime = 0.0f;

  SaveData::Level* levelModel;
  SaveData::SaveGame* gameProgress;
  SaveData::Song* songModel = nullptr;
  std::string midiFilePath;
  std::string audioClipFilePath;
  std::string guitarAudioClipFilePath;
  DifficultyLevels difficultyLevel = DifficultyLevels::Easy;
  int bonusComboScore = 0;
  GameStates gameState = GameStates::Pause;
  NoteList notes;
  float trackLength = 0;
  double trackTime = 0;
  float progress = 0;
  int score = 0;
  int scoreBonusMultiplier = 0;
  float scoreBonusProgress = 0;
  int scorePowerUpMultiplier = 1;
  int streakCount = 0;
  int streakInRowMaxCount = 0;
  int streakBonusCount = 0;
  int hitGoodCount = 0;
  int hitTotalCount = 0;
  int missHitCount = 0;
  int hitQualityPerfectCount = 0;
  int hitQualityGreatCount = 0;
  int hitQualityGoodCount = 0;
  int hitQualityOkCount = 0;
  float hitRate = 0;
  bool isSlowTimeAvailable = false;
  bool isClearWayAvailable = false;
  bool isDoubleScoreAvailable = false;
};

}  // namespace Zorvan::GuitarGame::Game
