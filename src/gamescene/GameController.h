// Runs one song in the game scene: loads the level, counts down, starts both tracks on the audio
// clock, drives the song clock and the release of chart entries, pause, resume, game speed, the
// win, the next level and the way back to the map; and judges what the guitar reports.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "game/HitJudgement.h"

namespace Engine {
class AudioClip;
class AudioSource;
class AudioVoice;
}  // namespace Engine

namespace Zorvan::GuitarGame::UI {
class LoadingScreen;
}

namespace Zorvan::GuitarGame::Game {

class BackgroundController;
class GameModel;
class MidiController;
class Note;
class GameView;
class GuitarController;
class HUDController;
class PowerUpsController;
class ScoreBonusCounter;
class ShakeEffect;
class SoundFxController;
class StreakCounter;

class GameController : public Engine::Component {
 public:
  // Added to every entry's release time; nothing changes it.
  static inline float NOTE_INTERVAL = 0.0f;
  // Least game time between two mistake sounds.
  static constexpr float MISTAKE_INTERVAL = 0.7f;

  GameController();
  ~GameController() override;

  GameModel* gameModel() const { return gameModel_; }
  Engine::AudioSource* Source() const { return _source; }
  Engine::AudioSource* SourceGuitar() const { return _sourceGuitar; }

  // --- Called by the views and the play field -----------------------------------------------
  void StartNewGame();
  void PauseGame();
  void ResumeGame();
  void PlayNextLevel();
  void BackToMenu();
  void GameWin();
  void GameOver();
  void SaveCurrentGameProgress();
  void SetTimeSlow(bool value, bool animate);
  void UseClearWayPowerUp();
  void SetDoubleScorePowerUp(bool value);
  void ToggleIsSlowTimeAvailable();
  void ToggleIsClearWayAvailable();
  void ToggleIsDoubleScoreAvailable();
  void UsePowerUp();
  void ToggleGuitarStripes();
  void CloseTutorial();
  void CloseAlert();

  // Takes the manager's game model (or the sample level's) and loads its chart and tracks.
  void LoadGameModel();
  void HideStartGameCounter();
  void SetCurrentTimeScale(float value);
  // Restores the requested game speed and the audio after a halt.
  void UnpauseTime();
  void OnRewardUnlockLevelSucces();

  // --- Hit judgement: the guitar's reports ---------------------------------------------------
  void OnHit(double hitDeltaTime);
  void OnAddSlideScore();
  void OnTouchMissHit();
  void OnNoteMissHit(int index);
  void OnStreak(int index);
  // Marks the entry that completes the next full streak bonus counted from `currenNoteIndex`.
  void UpdateBonusNote(int currenNoteIndex, bool updatePrevView);
  void MoveBonusNote(int value);
  void AddPowerUp();

  // --- Prompts around a song ------------------------------------------------------------------
  // True when a tutorial is shown; the start then waits for it to close.
  bool CheckForTutorials();
  // True when the rate prompt is shown; the start then waits for it to close.
  bool CheckForRateUs();
  // After a poor result on a harder difficulty, suggests the easier one.
  void CheckTooHardInfo();
  void ShowAvailableSoonAlert();

  // --- State, read by views and tests ----------------------------------------------------------
  float guitarMaxVolume = 0.45f;
  float guitarMinVolume = 0.01f;
  float CurrentTimeScale() const { return currentTimeScale; }
  bool IsTimeSlow() const { return isTimeSlow; }
  bool IsGameRun() const { return isGameRun; }
  bool IsPauseTime() const { return isPauseTime; }
  bool IsPlayTrackInit() const { return isPlayTrackInit; }
  bool IsFullScreenAdAllowed() const { return isFullScreenAdAllowed; }
  bool IsStreakBonusOn() const { return isStreakBonusOn; }
  bool IsStripesOn() const { return isStripesOn; }
  int NoteIndex() const { return noteIndex; }
  int NoteMaxIndex() const { return noteMaxIndex; }
  double InitTime() const { return initTime; }
  double SongTime() const { return tmpTime; }
  int PowerUpIndex() const { return powerUpIndex; }
  Note* BonusNote() const { return bonusNote; }
  int CurrenBonusNoteIndex() const { return currenBonusNoteIndex; }
  int MoveBonusNoteValue() const { return moveBonusNoteValue; }
  float MistakeTime() const { return mistakeTime; }
  bool isTutorialShowed = false;

  // Authored: the loading screen and the power-up sounds.
  Engine::Handle<UI::LoadingScreen> loadingScreen;
  std::shared_ptr<Engine::AudioClip> powerupClearWaySound;
  std::shared_ptr<Engine::AudioClip> powerupDoubleScoreSound;

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;

 private:
  Engine::Routine StartDelayRoutine();
  Engine::Routine InitGameCounterRoutine();
  Engine::Routine ScheduledStartRoutine();
  Engine::Routine TimeTransitionRoutine(float target);
  void StartGameCounter();
  void PlayTrack();
  void ResumeTrack();
  // Speed 0, every source paused (the global audio pause).
  void PauseTime();
  void Miss();
  void Shake(const HitJudgement::Shake& shake);
  // Marks the chart entry at currenBonusNoteIndex as the bonus note, when there is one.
  void MarkBonusNote();
  void ShowResultView(bool tooHardCheck);
  void ShowNewRecordThenResult();
  void DropPopupSubscriptions();
  void LoadLevelToMap();
  // Interface sounds go through the effects voice, which plays through the game's halt.
  void PlayFxSound(const std::shared_ptr<Engine::AudioClip>& clip);

  GameModel* gameModel_ = nullptr;
  std::shared_ptr<GameModel> modelOwner;
  // The hit rules over gameModel_.
  std::optional<HitJudgement> judgement;
  Engine::AudioSource* _source = nullptr;
  Engine::AudioSource* _sourceGuitar = nullptr;
  std::unique_ptr<Engine::AudioVoice> fxVoice;
  std::shared_ptr<Engine::AudioClip> leadAudio;
  std::shared_ptr<Engine::AudioClip> guitarAudio;
  double audioFrequency = 0;
  float currentTimeScale = 1.0f;
  float tmpTimeSpeed = 0;
  bool isTimeSlow = false;
  bool isGameRun = false;
  bool isPauseTime = false;
  bool isPlayTrackInit = false;
  bool isFullScreenAdAllowed = false;
  bool isStreakBonusOn = true;
  bool isStripesOn = true;
  int noteIndex = 0;
  int noteMaxIndex = -1;
  double tmpTime = 0;
  double tmpPrevTime = 0;
  float tmpVisualDeltaTime = 0;
  double initTime = 0;
  double timeShift = 0;
  int powerUpIndex = 0;
  Note* bonusNote = nullptr;
  int currenBonusNoteIndex = 0;
  int moveBonusNoteValue = 0;
  float mistakeTime = 0;
  std::unique_ptr<MidiController> midiController;

  // Handles: when the scene is torn down, the others may go before this one.
  Engine::Handle<GameView> gameView;
  Engine::Handle<HUDController> hudController;
  Engine::Handle<PowerUpsController> powerUpsController;
  Engine::Handle<StreakCounter> streakCounter;
  Engine::Handle<ScoreBonusCounter> scoreBonusCounter;
  Engine::Handle<GuitarController> guitarController;
  Engine::Handle<BackgroundController> backgroundController;
  Engine::Handle<ShakeEffect> mainCameraShake;
  Engine::Handle<SoundFxController> soundFxController;

  // The result popups the end-of-song sequence waits on.
  Engine::Subscription perfectWillHide;
  Engine::Subscription newRecordWillHide;
};

}  // namespace Zorvan::GuitarGame::Game
