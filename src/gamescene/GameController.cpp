// The game controller: loading the level, the count-down, the tracks on the audio clock, the song
// clock and releases, pause and resume, game speed, the end of the song and leaving it.
#include "gamescene/GameController.h"

#include <algorithm>
#include <cctype>

#include "ads/AdsManager.h"
#include "ads/RewardAdsManager.h"
#include "engine/Analytics.h"
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioSettings.h"
#include "engine/AudioSource.h"
#include "engine/AudioVoice.h"
#include "engine/FloatFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "game/MidiController.h"
#include "gamescene/GameSceneHost.h"
#include "gamescene/guitar/GuitarController.h"
#include "gamescene/hud/HUDController.h"
#include "gamescene/hud/ScoreBonusCounter.h"
#include "gamescene/hud/StreakCounter.h"
#include "gamescene/overlays/GameView.h"
#include "gamescene/overlays/NewRecordView.h"
#include "gamescene/overlays/StartCounterController.h"
#include "gamescene/powerups/PowerUpsController.h"
#include "gamescene/scenery/BackgroundController.h"
#include "gamescene/scenery/ShakeEffect.h"
#include "gamescene/sound/SoundFxController.h"
#include "savedata/Constants.h"
#include "savedata/Level.h"
#include "savedata/SaveGame.h"
#include "savedata/Song.h"
#include "ui/LoadingScreen.h"
#include "ui/SceneLoader.h"
#include "ui/UIPopupAnimate.h"

namespace Zorvan::GuitarGame::Game {

// Runs a song from loading its level to the result view, with the backing track's sample position
// as the song clock. Start loads the model and, after a short delay, StartNewGame resets the run
// and begins a count-down, which ends in PlayTrack for a fresh run or ResumeTrack after a pause.
// While isGameRun holds, Update releases chart entries to the guitar, whose callbacks return here
// to be judged, move the bonus note and earn power-ups. A level has to be loaded before a start,
// because gameModel_ and judgement are set together there.
ENGINE_REGISTER_COMPONENT(GameController);

namespace {
// Created after the rest of the scene, so that the views it sets up have made themselves ready.
const bool EXECUTION_ORDER = (Engine::TypeRegistry::SetExecutionOrder("GameController", 100), true);
}  // namespace

namespace {

// The count-down runs under this name so that it can be stopped alone, without ending other
// coroutines.
constexpr const char* COUNTER_ROUTINE = "InitGameCounterRoutine";
// Three digits of 0.85 s and the 0.5 s after hiding make 3.05 s of real time before the music is
// started or resumed.
constexpr double COUNTER_STEP = 0.85;
constexpr double COUNTER_HIDE = 0.5;
constexpr double START_DELAY = 0.5;
// Lead on the audio clock that leaves room for the muted warm-up to end before the real start.
constexpr double SCHEDULE_AHEAD = 1.0;
// An entry is handed to the guitar this long before its StartTime.
constexpr double RELEASE_AHEAD = 0.1;
// The song is won this long before the end of the backing track.
constexpr double WIN_MARGIN = 0.1;

// The chart of a difficulty is the song's MIDI file name followed by " easy", " normal" or
// " hard".
std::string MidiSuffix(DifficultyLevels difficulty) {
  std::string suffix = " " + std::string(DifficultyName(difficulty));
  // The lambda takes unsigned char because std::tolower is undefined for negative character
  // values.
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return suffix;
}

}  // namespace

// Defined here, where MidiController and AudioVoice are complete types, as destroying their owning
// pointers requires.
GameController::GameController() = default;
GameController::~GameController() = default;

// Methods are exposed under the quoted strings, so renaming a C++ method does not rename what the
// reflector offers.
void GameController::Reflect(Engine::Reflector& r) {
  r.Field("loadingScreen", loadingScreen);
  r.Field("powerupClearWaySound", powerupClearWaySound);
  r.Field("powerupDoubleScoreSound", powerupDoubleScoreSound);
  r.Method("StartNewGame", [this] { StartNewGame(); });
  r.Method("PauseGame", [this] { PauseGame(); });
  r.Method("ResumeGame", [this] { ResumeGame(); });
  r.Method("PlayNextLevel", [this] { PlayNextLevel(); });
  r.Method("BackToMenu", [this] { BackToMenu(); });
  r.Method("GameOver", [this] { GameOver(); });
  r.Method("UsePowerUp", [this] { UsePowerUp(); });
  r.Method("ToggleGuitarStripes", [this] { ToggleGuitarStripes(); });
  r.Method("ToggleIsSlowTimeAvailable", [this] { ToggleIsSlowTimeAvailable(); });
  r.Method("ToggleIsClearWayAvailable", [this] { ToggleIsClearWayAvailable(); });
  r.Method("ToggleIsDoubleScoreAvailable", [this] { ToggleIsDoubleScoreAvailable(); });
  r.Method("CloseTutorial", [this] { CloseTutorial(); });
  r.Method("CloseAlert", [this] { CloseAlert(); });
}

// --- Creation and the frame ---------------------------------------------------------------------

void GameController::Awake() {
  // The backing source is the object's first; a second authored one carries the guitar track,
  // else one is added.
  std::vector<Engine::AudioSource*> sources = gameObject()->GetComponents<Engine::AudioSource>();
  _source = sources.empty() ? gameObject()->AddComponent<Engine::AudioSource>() : sources[0];
  // The vector is a snapshot: with no authored source both lines add one, so the two tracks still
  // get separate sources.
  _sourceGuitar =
      sources.size() > 1 ? sources[1] : gameObject()->AddComponent<Engine::AudioSource>();
  // Playback must begin at the time PlayTrack chooses, not when the object is enabled.
  _source->SetPlayOnEnable(false);
  _sourceGuitar->SetPlayOnEnable(false);
  _sourceGuitar->SetLoop(false);
  fxVoice = std::make_unique<Engine::AudioVoice>();
  // PauseTime pauses the listener; this voice is exempt, so a power-up sound is not cut off by it.
  fxVoice->SetIgnoreListenerPause(true);
  mainCameraShake = GetComponent<ShakeEffect>();
  soundFxController = GetComponent<SoundFxController>();

  // Each of these lookups may find nothing, so every later use is guarded and a scene lacking one
  // of the views can still run.
  gameView = Engine::FindObjectOfType<GameView>();
  if (gameView) gameView->InitView(this);
  hudController = Engine::FindObjectOfType<HUDController>();
  if (!hudController) Engine::Log::Warning("Missing HUDController");
  powerUpsController = Engine::FindObjectOfType<PowerUpsController>();
  streakCounter = Engine::FindObjectOfType<StreakCounter>();
  if (streakCounter) streakCounter->Init();
  scoreBonusCounter = Engine::FindObjectOfType<ScoreBonusCounter>();
  guitarController = Engine::FindObjectOfType<GuitarController>();
  backgroundController = Engine::FindObjectOfType<BackgroundController>();
}

// The callbacks capture this object, so OnDisable has to clear them again before the guitar could
// call into a disabled controller.
void GameController::OnEnable() {
  if (!guitarController) return;
  guitarController->OnHit = [this](double d) { OnHit(d); };
  guitarController->OnAddSlideScore = [this] { OnAddSlideScore(); };
  guitarController->OnTouchMissHit = [this] { OnTouchMissHit(); };
  guitarController->OnNoteMissHit = [this](int index) { OnNoteMissHit(index); };
  guitarController->OnStreak = [this](int index) { OnStreak(index); };
  guitarController->OnSwipe = [this] { UsePowerUp(); };
}

void GameController::OnDisable() {
  if (!guitarController) return;
  guitarController->OnHit = nullptr;
  guitarController->OnAddSlideScore = nullptr;
  guitarController->OnTouchMissHit = nullptr;
  guitarController->OnNoteMissHit = nullptr;
  guitarController->OnStreak = nullptr;
  guitarController->OnSwipe = nullptr;
}

void GameController::Start() {
  // Loaded here rather than at creation: building the scene then stays free of resource loads,
  // and the level's chart and tracks are ready before the first frame all the same.
  LoadGameModel();
  // Empty when LoadGameModel found no level to play.
  if (judgement) judgement->ResetRunCounters();
  PauseTime();
  StartCoroutine(StartDelayRoutine());
}

Engine::Routine GameController::StartDelayRoutine() {
  if (gameView && gameView->startCounterController) gameView->startCounterController->SetLabel("");
  // Start has set the time scale to 0, so a wait in game time would not end.
  co_await Engine::WaitSecondsRealtime(START_DELAY);
  StartNewGame();
}

void GameController::Update() {
  if (!isGameRun || !gameModel_) return;
  tmpVisualDeltaTime = Engine::Time::DeltaTime();
  // Samples times the inverse sample rate gives seconds: 88200 samples at 44100 Hz are 2.0.
  // Reading the audio position keeps the notes in step with the music whatever the frame rate.
  tmpTime = _source->TimeSamples() * audioFrequency;
  GameModel::SetDeltaTime(tmpVisualDeltaTime);

  GameModel::NoteList& notes = gameModel_->Notes();
  // At most one entry is released per frame; others already due follow in the next frames. An
  // empty chart has noteMaxIndex -1, so the first test fails and notes is not indexed.
  if (noteIndex <= noteMaxIndex && tmpTime >= static_cast<double>(notes[noteIndex]->StartTime()) +
                                                  NOTE_INTERVAL - RELEASE_AHEAD) {
    Note& entry = *notes[noteIndex];
    // Advanced before the guitar is called, so a callback that falls back on noteIndex sees the
    // entry after this one.
    ++noteIndex;
    if (guitarController) guitarController->AddNote(entry, static_cast<float>(tmpTime));
  }
  if (guitarController) guitarController->UpdateNotes(tmpTime, tmpVisualDeltaTime);
  // A handler may have ended the run (a win, leaving) or replaced the model.
  if (!isGameRun || !gameModel_) return;

  tmpPrevTime = tmpTime;
  gameModel_->SetTrackTime(tmpTime);
  // A track of 180 s is won once the clock passes 179.9 s, since a finished source could no longer
  // be trusted to show its end position.
  if (gameModel_->TrackTime() > gameModel_->TrackLength() - WIN_MARGIN) GameWin();
}

void GameController::OnApplicationPause(bool paused) {
  // Coming back to the app does not resume the song; the player does that from the pause view.
  if (!paused || !gameModel_) return;
  const GameModel::GameStates state = gameModel_->GameState();
  // A finished or alerted game keeps its state, which PauseGame would overwrite while raising the
  // pause view over the one shown.
  if (state == GameModel::GameStates::GameWin || state == GameModel::GameStates::GameOver ||
      state == GameModel::GameStates::AlertView)
    return;
  PauseGame();
}

// --- Loading the level ------------------------------------------------------------------------

void GameController::LoadGameModel() {
  GameSceneHost* host = GameSceneHost::Instance();
  // A scene opened without a chosen level falls back on the sample model.
  if (host && !host->CurrentGameModel()) host->LoadSampleGameModel();
  if (!host || !host->CurrentGameModel()) {
    Engine::Log::Error("GameController: no level to play");
    return;
  }
  // The model being replaced lives until the views have moved to the new one, so that they
  // can still leave its events.
  const std::shared_ptr<GameModel> previous = std::move(modelOwner);
  // Shared ownership keeps the model alive while gameModel_ and the views hold plain pointers to
  // it.
  modelOwner = host->CurrentGameModel();
  GameModel* model = modelOwner.get();
  // The entries about to be replaced must not stay marked or on the guitar.
  bonusNote = nullptr;
  if (guitarController) guitarController->ClearGuitar();
  gameModel_ = model;
  // Rebuilt together with gameModel_, so code that has checked the model may use judgement without
  // a check of its own.
  judgement.emplace(*model);

  model->LevelModel().IsWasOpened = true;
  host->SaveGameProgress();

  SaveData::Song* song = model->SongModel();
  if (!song) Engine::Log::Warning("GameController: the level's song is not in the catalogue");
  // A new builder for each level, because a MidiController keeps the first file it loads and would
  // return the old chart for a new path.
  midiController = std::make_unique<MidiController>();
  model->SetNotes(
      midiController->GetMidiData(model->MidiFilePath() + MidiSuffix(model->DifficultyLevel()),
                                  song ? song->NoteLongThreshold : 0.0f));
  // Becomes -1 for an empty chart, which stops both releases and bonus marking.
  noteMaxIndex = static_cast<int>(model->Notes().size()) - 1;

  if (song) guitarMaxVolume = song->GuitarVolume;

  // Sources and members let go of the old tracks before new ones load, so that two songs need not
  // be held in memory at once.
  _source->SetClip(nullptr);
  _sourceGuitar->SetClip(nullptr);
  leadAudio.reset();
  guitarAudio.reset();
  leadAudio = Engine::ResourceTraits<Engine::AudioClip>::Load(model->AudioClipFilePath());
  guitarAudio = Engine::ResourceTraits<Engine::AudioClip>::Load(model->GuitarAudioClipFilePath());
  if (!leadAudio)
    Engine::Log::Error("Cannot load the backing track: " + model->AudioClipFilePath());
  if (!guitarAudio)
    Engine::Log::Error("Cannot load the guitar track: " + model->GuitarAudioClipFilePath());

  if (backgroundController && song)
    backgroundController->LoadBg(song->BackgroundAtlas.value_or(""),
                                 song->BackgroundSprite.value_or(""));

  _source->SetClip(leadAudio);
  _sourceGuitar->SetClip(guitarAudio);
  // Without a backing track the clock stays at 0 and the song ends at its first frame.
  audioFrequency = leadAudio ? 1.0 / leadAudio->Frequency() : 0.0;
  model->SetTrackLength(leadAudio ? static_cast<float>(leadAudio->Length()) : 0.0f);

  // The views come last, when notes, clips and track length are in place, so whatever they read
  // from the model is already that of the new level.
  if (gameView) gameView->SetGameModel(model);
  if (hudController) hudController->SetGameModel(model);
  if (streakCounter) streakCounter->SetGameModel(model);
  if (scoreBonusCounter) scoreBonusCounter->SetGameModel(model);
  if (guitarController) guitarController->SetGameModel(model);
}

// --- Starting, the count-down and the tracks --------------------------------------------------

void GameController::StartNewGame() {
  // Ends an earlier count-down, speed blend or start delay, which could otherwise act on the new
  // run.
  StopAllCoroutines();
  // The flag is cleared before the ad is requested, so the callback's second pass skips this
  // branch and goes on to start the game. It is set again below, which makes the next start ask
  // for an ad.
  if (isFullScreenAdAllowed) {
    isFullScreenAdAllowed = false;
    AdsManager::Instance()->TryShowFullScreenAd([this] { StartNewGame(); });
    return;
  }
  if (!gameModel_) return;
  if (CheckForTutorials() || CheckForRateUs()) return;

  isTutorialShowed = false;
  isFullScreenAdAllowed = true;
  StopAllCoroutines();
  // A start from a running song must not release or judge during its count-down.
  isGameRun = false;
  isTimeSlow = false;
  // The speed is reset before PauseTime halts the clock, so the later UnpauseTime returns to
  // normal speed even if the last run ended in slow time.
  SetCurrentTimeScale(1.0f);
  PauseTime();

  if (streakCounter) {
    streakCounter->StopBonusAnimation();
    streakCounter->Hide(false);
  }
  // Makes the count-down end in PlayTrack, from the top of the song, instead of ResumeTrack.
  isPlayTrackInit = false;
  isStreakBonusOn = true;
  gameModel_->SetGameState(GameModel::GameStates::Run);
  // Handlers left from an earlier win would otherwise raise its result view during the new run.
  DropPopupSubscriptions();
  if (gameView) gameView->ShowGameRunView();
  if (mainCameraShake) mainCameraShake->CancelShake();

  GameModel& m = *gameModel_;
  powerUpIndex = 0;
  judgement->ResetRunCounters();
  noteIndex = 0;
  noteMaxIndex = static_cast<int>(m.Notes().size()) - 1;
  m.SetTrackTime(0);

  _sourceGuitar->SetVolume(guitarMaxVolume);
  _source->SetVolume(1.0f);
  if (soundFxController) soundFxController->StopAllAudioSources();

  // Each entry drops its view callback before the guitar is cleared, so later bonus changes do not
  // reach views of the last run.
  for (auto& entry : m.Notes()) entry->Reset();
  if (guitarController) guitarController->ClearGuitar();
  if (powerUpsController) powerUpsController->ClearPowerUps();
  if (gameView) {
    gameView->ShowPowerUpsPicker();
    gameView->ShowLevelTitle();
  }
  StartGameCounter();

  const int next = guitarController ? guitarController->GetNextNoteIndex() : -1;
  // -1 means the guitar has no next entry to offer; counting then starts at noteIndex, which is 0
  // here.
  UpdateBonusNote(next == -1 ? noteIndex : next, true);

  const SaveData::Song* song = m.SongModel();
  Engine::Analytics::LogEvent(
      "level_start", {{"level_index", song ? song->id : 0},
                      {"level_name", std::string(DifficultyName(m.DifficultyLevel()))}});
}

void GameController::StartGameCounter() {
  // A repeated resume replaces the running count-down, so two of them cannot both start the track.
  StopCoroutine(COUNTER_ROUTINE);
  StartCoroutine(InitGameCounterRoutine(), COUNTER_ROUTINE);
}

Engine::Routine GameController::InitGameCounterRoutine() {
  StartCounterController* counter = gameView ? gameView->startCounterController : nullptr;
  if (counter) {
    counter->Show(false);
    counter->SetLabel("3");
  }
  // The game is halted meanwhile, hence the waits in real time.
  co_await Engine::WaitSecondsRealtime(COUNTER_STEP);
  if (counter) counter->SetLabel("2");
  co_await Engine::WaitSecondsRealtime(COUNTER_STEP);
  if (counter) counter->SetLabel("1");
  co_await Engine::WaitSecondsRealtime(COUNTER_STEP);
  if (counter) {
    counter->SetLabel("");
    counter->Hide(true);
  }
  co_await Engine::WaitSecondsRealtime(COUNTER_HIDE);
  if (gameView) {
    gameView->HidePowerUpsPicker();
    gameView->HideLevelTitle();
  }
  // True once PlayTrack has run. A pause during the very first count-down leaves it false, so the
  // song still starts from the beginning.
  if (isPlayTrackInit) {
    ResumeTrack();
  } else {
    PlayTrack();
  }
}

void GameController::HideStartGameCounter() {
  // A count-down left running would unpause the game behind the pause view.
  StopCoroutine(COUNTER_ROUTINE);
  if (gameView && gameView->startCounterController) gameView->startCounterController->Hide(false);
}

void GameController::PlayTrack() {
  isPlayTrackInit = true;
  UnpauseTime();
  _source->SetTimeSamples(0);
  _sourceGuitar->SetTimeSamples(0);
  timeShift = 0;
  noteIndex = 0;
  noteMaxIndex = gameModel_ ? static_cast<int>(gameModel_->Notes().size()) - 1 : -1;
  // At an audio clock of 12.0 s both tracks are due at 13.0 s.
  initTime = Engine::AudioSettings::DspTime() + SCHEDULE_AHEAD;
  // A muted warm-up start readies both voices before the scheduled one.
  _source->SetMute(true);
  _sourceGuitar->SetMute(true);
  _source->Play();
  _sourceGuitar->Play();
  StartCoroutine(ScheduledStartRoutine());
  isGameRun = true;
  // About -1 here: the song position before its scheduled start counts as negative.
  tmpPrevTime = Engine::AudioSettings::DspTime() - initTime;
}

Engine::Routine GameController::ScheduledStartRoutine() {
  // Waiting for the end of the frame lets the muted Play take effect before it is stopped.
  co_await Engine::EndOfFrame();
  _source->Stop();
  _sourceGuitar->Stop();
  _source->SetMute(false);
  _sourceGuitar->SetMute(false);
  // Both sources get the same audio clock time, so that guitar and backing track begin together.
  _source->PlayScheduled(initTime);
  _sourceGuitar->PlayScheduled(initTime);
}

void GameController::ResumeTrack() {
  UnpauseTime();
  // Until here timeShift holds the clock reading taken at the pause; now it becomes the length of
  // the pause. A pause at 50 s resumed at 58 s gives 8 s, by which tmpPrevTime moves on. The
  // sources are not restarted, as unpausing the listener lets them continue.
  timeShift = Engine::AudioSettings::DspTime() - timeShift;
  tmpPrevTime += timeShift;
  Engine::Log::Warning("Resume source time: " +
                       Engine::FormatFloat(static_cast<float>(_source->Time())));
  isGameRun = true;
}

// --- Pause, resume and game speed -------------------------------------------------------------

void GameController::PauseTime() {
  // currentTimeScale is left alone, so UnpauseTime can restore the speed in force before the halt,
  // slow time included.
  Engine::Time::SetTimeScale(0.0f);
  Engine::AudioListener::SetPause(true);
  isPauseTime = true;
}

void GameController::UnpauseTime() {
  Engine::Time::SetTimeScale(currentTimeScale);
  Engine::AudioListener::SetPause(false);
  isPauseTime = false;
}

void GameController::PauseGame() {
  isGameRun = false;
  // ResumeTrack subtracts this reading to learn how long the pause lasted.
  timeShift = Engine::AudioSettings::DspTime();
  PauseTime();
  HideStartGameCounter();
  if (gameModel_) gameModel_->SetGameState(GameModel::GameStates::Pause);
  if (gameView) gameView->ShowPauseView();
  if (gameModel_) {
    if (GameSceneHost* host = GameSceneHost::Instance())
      host->SendUsePowerupsNo(gameModel_->usedPowerupsCount);
    // Cleared after sending, so each report carries only new uses: three before a pause and two
    // after it are sent as 3 and then 2.
    gameModel_->usedPowerupsCount = 0;
  }
}

void GameController::ResumeGame() {
  if (gameModel_) gameModel_->SetGameState(GameModel::GameStates::Run);
  if (gameView) {
    gameView->HidePowerUpsPicker();
    gameView->HideLevelTitle();
    gameView->ShowGameRunView();
  }
  // The state is Run at once, but isGameRun stays false until the count-down ends, so nothing is
  // released or judged before.
  StartGameCounter();
}

void GameController::SetCurrentTimeScale(float value) {
  if (soundFxController) soundFxController->SetPitchForAllAudioSource(value);
  // The song clock is the source's own position, so changing the pitch slows or speeds the chart
  // along with the music.
  _source->SetPitch(value);
  _sourceGuitar->SetPitch(value);
  currentTimeScale = value;
  // While halted the speed is only remembered; writing it now would set the game moving during a
  // pause.
  if (!isPauseTime) Engine::Time::SetTimeScale(value);
}

void GameController::SetTimeSlow(bool value, bool animate) {
  // An earlier blend must end first, or two of them would set the speed in turn.
  StopAllCoroutines();
  isTimeSlow = value;
  const float target = value ? GameModel::SLOWTIME_SPEED : 1.0f;
  if (animate) {
    StartCoroutine(TimeTransitionRoutine(target));
  } else {
    SetCurrentTimeScale(target);
  }
}

Engine::Routine GameController::TimeTransitionRoutine(float target) {
  // From the requested speed, not the running one: while halted that is 0, and a blend from 0
  // would leave the game halted for good.
  const float start = currentTimeScale;
  tmpTimeSpeed = 0;
  while (tmpTimeSpeed <= 1.0f) {
    // Linear blend: from 1.0 towards a target of 0.6, progress 0.5 gives 0.8.
    SetCurrentTimeScale(start + (target - start) * tmpTimeSpeed);
    tmpTimeSpeed += Engine::Time::DeltaTime() * GameModel::SLOWTIME_SWAP_SPEED;
    co_await Engine::NextFrame();
  }
  // The loop's last step usually falls short of progress 1, so the exact target is set here.
  SetCurrentTimeScale(target);
}

// --- The end of the song and leaving it ----------------------------------------------------

void GameController::GameWin() {
  isGameRun = false;
  timeShift = Engine::AudioSettings::DspTime();
  // Also halts the music, of which the last stretch is still to come.
  PauseTime();
  if (!gameModel_) return;
  GameModel& m = *gameModel_;
  m.SetGameState(GameModel::GameStates::GameWin);

  const SaveData::Song* song = m.SongModel();
  // Logged before the power-up count is sent and cleared below, as the event reports that count
  // too.
  Engine::Analytics::LogEvent(
      "level_complete",
      {{"level_index", song ? song->id : 0},
       {"level_name", std::string(DifficultyName(m.DifficultyLevel()))},
       {"hit_rate", static_cast<double>(m.HitRate())},
       {"use_powerups", m.usedPowerupsCount}});
  if (GameSceneHost* host = GameSceneHost::Instance()) host->SendUsePowerupsNo(m.usedPowerupsCount);
  m.usedPowerupsCount = 0;

  // Applied before the record check, so a best score is compared with the multiplied score. The
  // cast drops the fraction.
  if (m.DifficultyLevel() == DifficultyLevels::Hard)
    m.SetScore(
        static_cast<int>(static_cast<float>(m.Score()) * GameModel::DIFFICULTY_HARD_MULTIPLIER));

  DropPopupSubscriptions();
  // Equalling the best score is not a record.
  const bool newRecord = m.Score() > m.LevelModel().BestScore;
  if (m.MissHitCount() == 0) {
    UI::UIPopupAnimate* perfect = gameView ? gameView->perfectView : nullptr;
    // Without a perfect view the chain goes on directly, so the player still reaches the result.
    if (!perfect) {
      if (newRecord) {
        ShowNewRecordThenResult();
      } else {
        ShowResultView(false);
      }
      return;
    }
    // The result waits until the perfect view hides. newRecord is captured by value because this
    // function has returned by then, and the handler removes itself so that it acts once per win.
    perfectWillHide = perfect->OnViewWillHide.Add([this, newRecord](UI::UIPopup* popup) {
      popup->OnViewWillHide.Remove(perfectWillHide);
      if (newRecord) {
        ShowNewRecordThenResult();
      } else {
        ShowResultView(false);
      }
    });
    gameView->ShowPerfectView();
  } else if (newRecord) {
    ShowNewRecordThenResult();
  } else {
    ShowResultView(true);
  }
}

void GameController::ShowNewRecordThenResult() {
  NewRecordView* popup = gameView ? gameView->newRecordView : nullptr;
  // With no popup to wait for, nothing would ever raise the result view, so it is shown at once.
  if (!popup) {
    ShowResultView(true);
    return;
  }
  newRecordWillHide = popup->OnViewWillHide.Add([this](UI::UIPopup* hiding) {
    hiding->OnViewWillHide.Remove(newRecordWillHide);
    ShowResultView(true);
  });
  gameView->ShowNewRecordView();
}

void GameController::ShowResultView(bool tooHardCheck) {
  if (tooHardCheck) CheckTooHardInfo();
  if (gameView) gameView->ShowGameWinView();
}

// Called at each start and before a win subscribes anew, so each popup carries at most one of
// these handlers.
void GameController::DropPopupSubscriptions() {
  if (!gameView) return;
  if (gameView->perfectView) gameView->perfectView->OnViewWillHide.Remove(perfectWillHide);
  if (gameView->newRecordView) gameView->newRecordView->OnViewWillHide.Remove(newRecordWillHide);
}

void GameController::GameOver() {
  // A lost run is not continued: the next count-down plays the track from the start.
  isPlayTrackInit = false;
  isGameRun = false;
  timeShift = Engine::AudioSettings::DspTime();
  PauseTime();
  if (gameModel_) gameModel_->SetGameState(GameModel::GameStates::GameOver);
  if (gameView) gameView->ShowGameOverView();
}

void GameController::SaveCurrentGameProgress() {
  GameSceneHost* host = GameSceneHost::Instance();
  if (gameModel_ && host) host->SaveGameProgressForGame(*gameModel_);
}

void GameController::PlayNextLevel() {
  GameSceneHost* host = GameSceneHost::Instance();
  // Refused while a song is running, since loading would replace the model under it.
  if (!gameModel_ || !host || gameModel_->GameState() == GameModel::GameStates::Run) return;
  SaveData::Level* next = host->GameProgress()->GetNextLevel(gameModel_->LevelModel());
  if (!next) {
    Engine::Log::Warning("Somethings goes wrong. PlayNextLevel(), nextLevel == null");
    return;
  }
  const SaveData::Song* song = host->GameProgress()->GetSong(next->SongId);
  // Tested before the lock, so a level whose song is not yet available is not loaded even when
  // unlocked.
  if (song && song->IsAvailableSoon) {
    gameModel_->SetGameState(GameModel::GameStates::AlertView);
    ShowAvailableSoonAlert();
    return;
  }
  if (next->IsUnlock) {
    // The order is fixed: the host makes the new model current, LoadGameModel picks it up from
    // there, and StartNewGame plays it.
    host->InitGameModel(*next);
    LoadGameModel();
    StartNewGame();
    return;
  }
  gameModel_->SetGameState(GameModel::GameStates::AlertView);
  if (RewardAdsManager* rewardAds = host->RewardAds())
    rewardAds->ShowUnlockLevelAlert(*next, [this] { OnRewardUnlockLevelSucces(); });
}

void GameController::OnRewardUnlockLevelSucces() {
  // The player has just come from a reward offer, so the next start goes ahead without a
  // full-screen ad.
  isFullScreenAdAllowed = false;
}

void GameController::BackToMenu() {
  isGameRun = false;
  timeShift = Engine::AudioSettings::DspTime();
  if (soundFxController) soundFxController->StopAllAudioSources();
  _source->Pause();
  _sourceGuitar->Pause();

  // Without a host there is no counter: every return goes straight to the map.
  GameSceneHost* host = GameSceneHost::Instance();
  // The accessor yields a reference, so the count is kept in the host between songs. Starting at
  // 0, two returns go straight to the map and raise it to 2; the third resets it and asks for an
  // ad.
  if (!host || host->AdsCounterGameScene() < 2) {
    if (host) ++host->AdsCounterGameScene();
    LoadLevelToMap();
    return;
  }
  host->AdsCounterGameScene() = 0;
  AdsManager::Instance()->TryShowFullScreenAd([this] { LoadLevelToMap(); });
}

void GameController::LoadLevelToMap() {
  if (UI::LoadingScreen* screen = loadingScreen.Get()) {
    // Time stays halted until the loading screen calls back. The time scale is global, so leaving
    // it at 0 would freeze the map.
    screen->ShowAndLoadScene(Constants::SceneNames::MAP, [this] { UnpauseTime(); });
    return;
  }
  // Without a curtain the map still has to start at normal speed.
  UnpauseTime();
  UI::SceneLoader::Load(Constants::SceneNames::MAP);
}

// --- Power-ups and scene controls ---------------------------------------------------------------

void GameController::SetDoubleScorePowerUp(bool value) {
  if (!gameModel_) return;
  if (value) {
    PlayFxSound(powerupDoubleScoreSound);
    gameModel_->SetScorePowerUpMultiplier(2);
  } else {
    // Back to the neutral factor, which ends the doubling.
    gameModel_->SetScorePowerUpMultiplier(1);
  }
}

namespace {
// Flips one of the picker's switches in the stored record, stores it, and tells the model.
void TogglePowerUpSwitch(bool SaveData::SaveGame::*field, GameModel* model,
                         void (GameModel::*apply)(bool)) {
  GameSceneHost* host = GameSceneHost::Instance();
  // With no stored record there is nothing to flip, and the model is left as it is.
  if (!host || !host->GameProgress()) return;
  SaveData::SaveGame& progress = *host->GameProgress();
  // The member pointer selects the switch, so one routine serves all three. The record is flipped
  // and saved first, and the model is then given the stored value, which keeps the two in
  // agreement.
  progress.*field = !(progress.*field);
  host->SaveGameProgress();
  if (model) (model->*apply)(progress.*field);
}
}  // namespace

void GameController::ToggleIsSlowTimeAvailable() {
  TogglePowerUpSwitch(&SaveData::SaveGame::isSlowTimeOn, gameModel_, &GameModel::SetIsSlowTimeAvailable);
}

void GameController::ToggleIsClearWayAvailable() {
  TogglePowerUpSwitch(&SaveData::SaveGame::isClearWayOn, gameModel_, &GameModel::SetIsClearWayAvailable);
}

void GameController::ToggleIsDoubleScoreAvailable() {
  TogglePowerUpSwitch(&SaveData::SaveGame::isDoubleScoreOn, gameModel_,
                      &GameModel::SetIsDoubleScoreAvailable);
}

void GameController::UsePowerUp() {
  if (powerUpsController) powerUpsController->UsePowerUp();
}

void GameController::ToggleGuitarStripes() {
  isStripesOn = !isStripesOn;
  if (guitarController) guitarController->SetActiveStripes(isStripesOn);
}

void GameController::PlayFxSound(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (!clip) return;
  // One voice serves these sounds, so a new one takes the place of the last.
  fxVoice->SetClip(clip);
  fxVoice->Play();
}

// --- Hit judgement and scoring -----------------------------------------------------------------

void GameController::OnHit(double hitDeltaTime) {
  if (judgement) judgement->Hit(hitDeltaTime);
}

void GameController::OnAddSlideScore() {
  if (judgement) judgement->HoldTick();
}

void GameController::Miss() {
  // The guitar track stays at its low volume until OnStreak reports a completed entry and raises
  // it again.
  _sourceGuitar->SetVolume(guitarMinVolume);
  const float now = static_cast<float>(Engine::Time::GameTime());
  // mistakeTime changes only when the sound is due, so a quick run of misses gives one sound per
  // interval while each miss still counts.
  if (now - mistakeTime > MISTAKE_INTERVAL) {
    if (soundFxController) soundFxController->PlayMistakeSound();
    mistakeTime = now;
  }
  // The shake grows with the multiplier the player loses.
  if (const std::optional<HitJudgement::Shake> shake = judgement->Miss()) Shake(*shake);
}

void GameController::OnTouchMissHit() {
  if (!gameModel_) return;
  Miss();
  const int next = guitarController ? guitarController->GetNextNoteIndex() : -1;
  // A stray touch belongs to no entry, so the new streak is counted from the next one on the
  // guitar, or from the next release if there is none.
  UpdateBonusNote(next == -1 ? noteIndex : next, true);
}

void GameController::OnNoteMissHit(int index) {
  if (!gameModel_) return;
  Miss();
  // The missed entry cannot be part of the new streak, which starts with the one after it.
  UpdateBonusNote(index + 1, true);
}

void GameController::OnStreak(int index) {
  if (!gameModel_) return;
  _sourceGuitar->SetVolume(guitarMaxVolume);
  // During a clear-way the completions are only counted; they earn no streak bonus and move the
  // bonus note in one step afterwards.
  if (!isStreakBonusOn) {
    ++moveBonusNoteValue;
    return;
  }
  if (!judgement->Complete()) return;

  Shake(HitJudgement::STREAK_BONUS_SHAKE);
  if (guitarController) guitarController->PlayShotFXAnimation();
  // The leaving bonus note keeps its look.
  UpdateBonusNote(index + 1, false);
  if (soundFxController) soundFxController->PlayCrowdSound();
  judgement->AddStreakBonus();
  AddPowerUp();
}

void GameController::UpdateBonusNote(int currenNoteIndex, bool updatePrevView) {
  if (!gameModel_) return;
  if (bonusNote) {
    // Removing the callback first clears the flag without telling the view.
    if (!updatePrevView) bonusNote->OnBonusChange = nullptr;
    bonusNote->SetIsBonus(false);
  }
  // Marks the entry that would complete a full streak: were BONUS_STREAK 10 and the next entry 5,
  // entries 5 to 14 make ten and 14 is marked.
  currenBonusNoteIndex = currenNoteIndex + GameModel::BONUS_STREAK - 1;
  MarkBonusNote();
}

void GameController::MoveBonusNote(int value) {
  if (!gameModel_) return;
  if (bonusNote) bonusNote->SetIsBonus(false);
  currenBonusNoteIndex += value;
  MarkBonusNote();
}

void GameController::MarkBonusNote() {
  GameModel::NoteList& notes = gameModel_->Notes();
  // Near the end of a song the index can run past the chart. No entry is marked then, but the
  // index is kept so that MoveBonusNote can still add to it.
  if (currenBonusNoteIndex >= 0 && currenBonusNoteIndex <= noteMaxIndex &&
      currenBonusNoteIndex < static_cast<int>(notes.size())) {
    bonusNote = notes[currenBonusNoteIndex].get();
    bonusNote->SetIsBonus(true);
  } else {
    bonusNote = nullptr;
  }
}

void GameController::AddPowerUp() {
  if (!gameModel_) return;
  const GameModel& m = *gameModel_;
  // This check also guarantees that the loop below ends, as it returns only on finding an
  // available kind.
  if (!m.IsSlowTimeAvailable() && !m.IsClearWayAvailable() && !m.IsDoubleScoreAvailable()) return;
  for (;;) {
    if (powerUpIndex == 0) {
      // The turn passes on before availability is tested, so the next call starts with the
      // following kind. With only clear-way on and powerUpIndex 0, slow time is skipped, clear-way
      // is added and powerUpIndex is left at 2.
      powerUpIndex = 1;
      if (m.IsSlowTimeAvailable()) {
        if (powerUpsController) powerUpsController->AddPowerUp(GameModel::PowerUpType::SlowTime);
        return;
      }
    } else if (powerUpIndex == 1) {
      powerUpIndex = 2;
      if (m.IsClearWayAvailable()) {
        if (powerUpsController) powerUpsController->AddPowerUp(GameModel::PowerUpType::ClearWay);
        return;
      }
    } else {
      powerUpIndex = 0;
      if (m.IsDoubleScoreAvailable()) {
        if (powerUpsController) powerUpsController->AddPowerUp(GameModel::PowerUpType::DoubleScore);
        return;
      }
    }
  }
}

void GameController::UseClearWayPowerUp() {
  if (!gameModel_) return;
  // Keeps the forced hits from earning a streak bonus and, through it, further power-ups.
  isStreakBonusOn = false;
  moveBonusNoteValue = 0;
  PlayFxSound(powerupClearWaySound);
  // Every forced completion reaches OnStreak, which counts it into moveBonusNoteValue.
  if (guitarController) guitarController->HitAllVisibleNotes();
  Shake(HitJudgement::CLEAR_WAY_SHAKE);
  // Four cleared entries move the mark four places on, so the player still needs as many hits of
  // their own to reach it.
  MoveBonusNote(moveBonusNoteValue);
  // Restored last, when the mark has moved, so that normal streak handling resumes from the new
  // position.
  isStreakBonusOn = true;
}

void GameController::Shake(const HitJudgement::Shake& shake) {
  if (mainCameraShake)
    mainCameraShake->Shake(shake.shakeTime, shake.shakeAmount, shake.decreaseFactor);
}

// --- Prompts around a song -------------------------------------------------------------------
// Tutorials, the rate prompt, the too-hard suggestion and the available-soon notice come with
// the tutorial view and the alert; until then none is ever due.

bool GameController::CheckForTutorials() {
  if (isTutorialShowed) return false;
  return false;
}

bool GameController::CheckForRateUs() {
  return false;
}

void GameController::CheckTooHardInfo() {}

void GameController::ShowAvailableSoonAlert() {
  if (gameModel_) gameModel_->SetGameState(GameModel::GameStates::AlertView);
}

void GameController::CloseTutorial() {}

void GameController::CloseAlert() {}

}  // namespace Zorvan::GuitarGame::Game
