// The game model's setters with their events, its derived values and the class-wide values.
#include "game/GameModel.h"

#include <algorithm>
#include <cmath>

#include "savedata/Level.h"
#include "savedata/SaveGame.h"
#include "savedata/Song.h"

namespace Zorvan::GuitarGame::Game {

// Setters store a value before raising its event, so a listener that reads the model back finds
// the new one. Writing the song clock also derives the progress, and writing the total hit count
// derives the hit rate, which the perfect check and the stars read. The static values have one
// copy for all models and carry over from song to song until written again.
float GameModel::NOTES_SWIFT = 0.0f;
float GameModel::FALLING_TIME_DOTS = 1.3f;
float GameModel::EXTRA_FALLING_TIME = 1.0f;
int GameModel::BONUS_STREAK = 5;
int GameModel::MAX_MULTIPLIER = 5;

void GameModel::SetDeltaTime(float value) {
  deltaTime = value;
  OnDeltaTimeChange.Invoke(value);
}

GameModel::GameModel(SaveData::Level& level, SaveData::SaveGame* record)
    : levelModel(&level), gameProgress(record) {
  // Without a record or a matching song, the three paths stay empty.
  if (gameProgress) songModel = gameProgress->GetSong(level.SongId);
  if (songModel) {
    // A song without a file name still gets the bare folder, here "Audio/".
    midiFilePath = "Audio/" + songModel->MidiFileName.value_or("");
    audioClipFilePath = "Audio/Music/" + songModel->AudioFileName.value_or("");
    guitarAudioClipFilePath = "Audio/Music/" + songModel->GuitarAudioFileName.value_or("");
  }
}

int GameModel::BonusComboScoreFor(DifficultyLevels difficulty) {
  switch (difficulty) {
    case DifficultyLevels::Easy:
      return 10;
    case DifficultyLevels::Normal:
      return 20;
    case DifficultyLevels::Hard:
      return 50;
  }
  return 10;
}

void GameModel::SetDifficultyLevel(DifficultyLevels value) {
  difficultyLevel = value;
  bonusComboScore = BonusComboScoreFor(value);
}

void GameModel::SetGameState(GameStates value) {
  if (value == gameState) return;
  gameState = value;
  OnGameStateChange.Invoke();
}

void GameModel::SetTrackTime(double value) {
  trackTime = value;
  // The track length starts at 0 and must be set before the clock: 30 seconds of a 120-second
  // track give 0.25.
  progress = static_cast<float>(value) / trackLength;
  OnProgressChange.Invoke();
}

void GameModel::SetProgress(float value) {
  progress = value;
  OnProgressChange.Invoke();
}

void GameModel::SetScore(int value) {
  score = value;
  OnScoreChange.Invoke();
}

void GameModel::SetScoreBonusMultiplier(int value) {
  scoreBonusMultiplier = value;
  OnScoreBonusChange.Invoke();
}

void GameModel::SetScoreBonusProgress(float value) {
  scoreBonusProgress = value;
  OnScoreBonusProgressChange.Invoke();
}

void GameModel::SetStreakCount(int value) {
  streakCount = value;
  OnStreakChange.Invoke();
}

void GameModel::SetHitTotalCount(int value) {
  hitTotalCount = value;
  // The good count's own setter does not refresh the rate, so it must be set before the total: 7
  // good of 10 give 0.7.
  hitRate = value > 0 ? static_cast<float>(hitGoodCount) / static_cast<float>(value) : 0.0f;
  OnHitRateChange.Invoke();
}

void GameModel::SetHitRate(float value) {
  hitRate = value;
  OnHitRateChange.Invoke();
}

bool GameModel::IsPerfect() const {
  // One miss in 1000 hits gives 0.999, well outside the tolerance.
  const float largest = std::max(std::fabs(hitRate), 1.0f);
  return std::fabs(hitRate - 1.0f) <= largest * 1e-6f;
}

int GameModel::GetCurrentStarsNo() const {
  if (hitRate < 0.7f) return 0;
  if (hitRate < 0.8f) return 1;
  if (hitRate < 0.9f) return 2;
  return 3;
}

}  // namespace Zorvan::GuitarGame::Game
