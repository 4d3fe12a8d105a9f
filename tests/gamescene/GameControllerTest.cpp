// The game controller on the headless runtime: starts and adverts, the count-down, the tracks
// on the audio clock, releases, the win, pause and resume, game speed, leaving for the map.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "ads/AdsManager.h"
#include "ads/RewardAdsManager.h"
#include "engine/Analytics.h"
#include "engine/AudioListener.h"
#include "engine/AudioSettings.h"
#include "engine/FloatFormat.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace GameTesting {
namespace {

// Drives a complete game scene frame by frame without a display or sound card and checks the
// controller through its model, views, audio sources and logged events. A test writes a chart and
// tracks, opens a level, steps through the count-down to the running song, then acts and looks at
// the result. Three clocks matter: real time drives the count-down, game time follows the time
// scale, and the audio clock places the tracks and the notes.
constexpr double COUNT_DOWN = 3 * 0.85 + 0.5;

class Controller : public GameFixture {
 protected:
  // The last two digits of a level id choose the song, so 101 and 201 both play song 1. The files
  // must exist before OpenLevel reads them. The default chart's only note is at 20 s, which keeps
  // it away from tests that play just the first seconds.
  void Open(std::vector<ChartNote> chart = {{20.0}}, double trackSeconds = 30, int level = 101,
            DifficultyLevels difficulty = DifficultyLevels::Normal) {
    const int song = level % 100;
    WriteChart(song, chart);
    WriteTracks(song, trackSeconds);
    OpenLevel(level, difficulty);
  }
  // The number only grows during a test, so where earlier requests are possible a test compares it
  // before and after.
  int AdRequests() { return AdsManager::Instance()->FullScreenRequestCount(); }
  // Looked up at each call, because reopening a level loads a new scene with a new view. A game
  // scene must be loaded.
  GameView& View() { return *Engine::FindObjectOfType<GameView>(); }
};

TEST_F(Controller, FirstStartOffersNoAdvertAndARestartOffersOne) {
  Open();
  harness.Step();
  EXPECT_TRUE(controller->IsPauseTime());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  // The game state changes to Run half a second after opening, and the extra 0.05 s covers the
  // frame it happens on.
  StepSeconds(0.55);
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::Run);
  EXPECT_EQ(AdRequests(), 0);
  EXPECT_TRUE(controller->IsFullScreenAdAllowed());

  // The first start makes no request but allows later ones, so the restart below is the first that
  // can offer an advert.
  RunToSong();
  controller->StartNewGame();
  EXPECT_EQ(AdRequests(), 1);
  // No advert is shown, so the start went on at once: halted, counting down again.
  EXPECT_FALSE(controller->IsGameRun());
  EXPECT_FALSE(controller->IsPlayTrackInit());
  EXPECT_TRUE(controller->IsFullScreenAdAllowed());
  RunToSong();
  EXPECT_EQ(AdRequests(), 1);
}

TEST_F(Controller, CountDownThenBothTracksTogetherOneSecondLater) {
  Engine::AnalyticsCapture analytics;
  Open();
  // Each label change, with the real time it happened at.
  std::vector<std::pair<std::string, double>> labels;
  const StartCounterController* counter = nullptr;
  // At 60 frames a second, 300 frames are 5 s, more than the roughly 3.6 s needed. A count-down
  // that never ends therefore fails the checks below instead of hanging.
  for (int i = 0; i < 300 && !controller->IsGameRun(); ++i) {
    harness.Step();
    counter = View().startCounterController;
    // Only changes are stored, so each label appears once with the time of its first frame.
    if (counter->IsShown() && (labels.empty() || labels.back().first != counter->Label()))
      labels.emplace_back(counter->Label(), Engine::Time::RealtimeSinceStartup());
    if (!counter->IsShown() && !labels.empty() && labels.back().first != "hidden")
      labels.emplace_back("hidden", Engine::Time::RealtimeSinceStartup());
    if (counter->Label() == "3") {
      EXPECT_TRUE(View().IsPowerUpsPickerShown());
    }
  }
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0].first, "3");
  EXPECT_NEAR(labels[0].second, 0.5, 2.0 / 60);
  EXPECT_EQ(labels[1].first, "2");
  EXPECT_EQ(labels[2].first, "1");
  EXPECT_EQ(labels[3].first, "hidden");
  EXPECT_EQ(counter->Label(), "");
  // The labels change on frame boundaries, so an interval of 0.85 s may be measured about a frame
  // too long or too short.
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(labels[i].second - labels[i - 1].second, 0.85, 1.5 / 60);
  // The song runs half a second after the counter hides. Together with three labels of 0.85 s this
  // makes the 3.05 s of COUNT_DOWN.
  const double started = Engine::Time::RealtimeSinceStartup();
  EXPECT_NEAR(started - labels[3].second, 0.5, 1.5 / 60);

  RunToSong();
  EXPECT_FALSE(View().IsPowerUpsPickerShown());
  EXPECT_FALSE(View().IsLevelTitleShown());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Engine::AudioListener::Pause());
  const double init = controller->InitTime();
  // The start is scheduled a second ahead on the audio clock, so that both tracks can be given the
  // same exact moment.
  EXPECT_NEAR(init - Engine::AudioSettings::DspTime(), 1.0, 1.0 / 60 + 0.011);

  // Silent until the scheduled start, then sample-aligned.
  while (Engine::AudioSettings::DspTime() < init - 0.02) {
    EXPECT_EQ(controller->Source()->TimeSamples(), 0);
    harness.Step();
  }
  StepSeconds(0.5);
  const int backing = controller->Source()->TimeSamples();
  EXPECT_GT(backing, 0);
  // Compared for equality, not nearness: a difference of one sample would already mean that the
  // tracks started apart.
  EXPECT_EQ(controller->SourceGuitar()->TimeSamples(), backing);
  EXPECT_NEAR(controller->SongTime(), Engine::AudioSettings::DspTime() - init, 1.0 / 60 + 0.011);

  const Engine::AnalyticsEvent* start =
      analytics.Last(Engine::AnalyticsEvent::Kind::Event, "level_start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(std::get<int>(*start->Find("level_index")), 1);
  EXPECT_EQ(std::get<std::string>(*start->Find("level_name")), "Normal");
}

TEST_F(Controller, PauseDuringTheFirstCountDownThenResumeStartsTheTracks) {
  Open();
  // The first label appears at 0.5 s, so this is about a second into the count-down, with the song
  // not yet scheduled.
  StepSeconds(0.55 + 1.0);
  controller->PauseGame();
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::Pause);
  EXPECT_TRUE(View().IsPauseViewShown());
  EXPECT_FALSE(View().startCounterController->IsShown());
  // Five seconds are longer than a whole count-down, which shows that the pause stopped it and did
  // not just hide the counter.
  StepSeconds(5);
  EXPECT_FALSE(controller->IsGameRun());
  EXPECT_FALSE(controller->IsPlayTrackInit());

  controller->ResumeGame();
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::Run);
  EXPECT_FALSE(View().IsPauseViewShown());
  EXPECT_EQ(View().startCounterController->Label(), "3");  // a new count-down
  // The two steps bracket the end of the count-down: after 2.95 s the game must still wait, after
  // 3.15 s it must run.
  StepSeconds(COUNT_DOWN - 0.1);
  EXPECT_FALSE(controller->IsGameRun());
  StepSeconds(0.2);
  EXPECT_TRUE(controller->IsPlayTrackInit());
  EXPECT_TRUE(controller->IsGameRun());
  RunToClock(0.5);
}

TEST_F(Controller, PauseDuringTheSongThenResumeContinuesTheTracks) {
  Open();
  RunToSong();
  RunToClock(2.0);
  controller->PauseGame();
  // The position is remembered in samples, so the checks during the pause and the new count-down
  // notice even the smallest movement.
  const int paused = controller->Source()->TimeSamples();
  StepSeconds(3);
  EXPECT_EQ(controller->Source()->TimeSamples(), paused);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);

  Engine::LogCapture log;
  controller->ResumeGame();
  StepSeconds(COUNT_DOWN - 0.1);
  EXPECT_EQ(controller->Source()->TimeSamples(), paused);
  StepSeconds(0.2);
  EXPECT_TRUE(controller->IsGameRun());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                           "Resume source time: " + Engine::FormatFloat(paused / 48000.0f)));
  harness.Step();
  // Continued from where it stood, not restarted.
  EXPECT_GT(controller->Source()->TimeSamples(), paused);
  // 48000 / 5 samples are 0.2 s. The count-down ended at most about 0.12 s ago, so the tracks
  // cannot have gone further than that unless they jumped.
  EXPECT_LT(controller->Source()->TimeSamples(), paused + 48000 / 5);
  EXPECT_EQ(controller->SourceGuitar()->TimeSamples(), controller->Source()->TimeSamples());
}

// The pause comes while the tracks are scheduled but still silent. If the schedule were kept as it
// was, its moment would pass during the pause, or the two tracks could start apart.
TEST_F(Controller, PauseBeforeTheScheduledStartKeepsBothTracksTogether) {
  Open();
  RunToSong();
  StepSeconds(0.3);  // inside the second before the tracks start
  controller->PauseGame();
  StepSeconds(2);
  EXPECT_EQ(controller->Source()->TimeSamples(), 0);
  controller->ResumeGame();
  StepSeconds(COUNT_DOWN + 0.1);
  ASSERT_TRUE(controller->IsGameRun());
  RunToClock(0.5);
  EXPECT_EQ(controller->SourceGuitar()->TimeSamples(), controller->Source()->TimeSamples());
  // The song clock must not count the paused seconds: just after reaching 0.5 s it is still below
  // 0.6 s.
  EXPECT_LT(controller->SongTime(), 0.6);
}

TEST_F(Controller, EntryIsReleasedOnTheFirstFrameWithinATenthOfItsStart) {
  Open({{3.3}});  // falls 1.3 s on Normal: StartTime 2.0
  ASSERT_FLOAT_EQ(Model().Notes()[0]->StartTime(), 2.0f);
  RunToSong();
  double previous = -1;
  while (controller->NoteIndex() == 0) {
    // Kept from the frame before the release. Together with the check that the clock is now at
    // least 1.9 s, it proves that no earlier frame was due.
    previous = controller->SongTime();
    harness.Step();
    // Ends the loop when a note is never released.
    ASSERT_LT(controller->SongTime(), 3.0);
  }
  EXPECT_GE(controller->SongTime(), 1.9);
  EXPECT_LT(previous, 1.9);
  ASSERT_EQ(guitar->LiveNotes().size(), 1u);
}

// The entries start falling at 0.5 - 1.3 = -0.8 s and 0.8 - 1.3 = -0.5 s, so both are overdue on
// the first frame. One entry at most leaves per frame, and the third, due near 18.6 s, stays
// behind.
TEST_F(Controller, EntriesDueTogetherAreReleasedOnConsecutiveFrames) {
  Open({{0.5, 0.1, 49}, {0.8, 0.1, 51}, {20.0}});  // both due before the clock starts
  RunToSong();
  EXPECT_EQ(controller->NoteIndex(), 0);
  harness.Step();
  EXPECT_EQ(controller->NoteIndex(), 1);
  harness.Step();
  EXPECT_EQ(controller->NoteIndex(), 2);
  harness.Step();
  EXPECT_EQ(controller->NoteIndex(), 2);
}

TEST_F(Controller, SongIsWonOnTheFirstFramePastTheEndLessATenth) {
  Engine::AnalyticsCapture analytics;
  // The note at 20 s lies beyond the 6 s track, so it is never released and the win depends on the
  // track time alone.
  Open({{20.0}}, 6.0);
  RunToSong();
  double previous = 0;
  while (Model().GameState() == GameModel::GameStates::Run) {
    previous = Model().TrackTime();
    harness.Step();
  }
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::GameWin);
  EXPECT_GT(Model().TrackTime(), 5.9);
  // The frame before the win was still at or below 6.0 - 0.1 = 5.9 s, so the win came on the first
  // frame past it.
  EXPECT_LE(previous, 5.9);
  EXPECT_FALSE(controller->IsGameRun());
  EXPECT_TRUE(controller->IsPauseTime());
  EXPECT_TRUE(Engine::AudioListener::Pause());
  ASSERT_EQ(analytics.Count(Engine::AnalyticsEvent::Kind::Event, "level_complete"), 1);
  const Engine::AnalyticsEvent& done =
      *analytics.Last(Engine::AnalyticsEvent::Kind::Event, "level_complete");
  EXPECT_EQ(std::get<int>(*done.Find("use_powerups")), 0);
  // Nothing was hit, so the rate is 0. std::get throws on another type, which also fixes the rate
  // as a double and the power-up count as an int.
  EXPECT_EQ(std::get<double>(*done.Find("hit_rate")), 0.0);
}

// A frame that stalls (a busy machine, a window being dragged) while the track plays out: the
// voice has stopped by the next frame and reads 0 again, yet the song must end, with its
// progress full. A stall in the middle of the song only moves the clock on.
TEST_F(Controller, SongEndsWhenAStalledFrameSpansTheEndOfTheTrack) {
  const struct {
    double stallAt, stall;
    bool ends;
  } cases[] = {{5.8, 0.5, true}, {5.8, 4.0, true}, {3.0, 0.5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.stall << " s frame at " << c.stallAt << " s");
    Engine::AnalyticsCapture analytics;
    Open({{2.0}}, 6.0);
    RunToSong();
    RunToClock(c.stallAt);
    // Makes sure the stall begins below 5.85 s, short of the 5.9 s at which the song would be won
    // without any stall.
    ASSERT_LT(controller->SongTime(), c.stallAt + 0.05);
    // One single frame that lasts the whole stall. From 5.8 s, half a second leads to 6.3 s, past
    // the 6 s track; from 3.0 s it leads only to 3.5 s.
    harness.Step(1, c.stall);
    if (!c.ends) {
      EXPECT_EQ(Model().GameState(), GameModel::GameStates::Run);
      EXPECT_NEAR(controller->SongTime(), c.stallAt + c.stall, 0.05);
      continue;
    }
    EXPECT_EQ(Model().GameState(), GameModel::GameStates::GameWin);
    EXPECT_FALSE(controller->IsGameRun());
    EXPECT_FLOAT_EQ(Model().Progress(), 1.0f);
    EXPECT_EQ(analytics.Count(Engine::AnalyticsEvent::Kind::Event, "level_complete"), 1);
    // The result then comes as after any song (the note was missed: the result view at once).
    EXPECT_FALSE(View().winView->IsHide());
  }
}

// A backing track whose file was cut short mid-song: what is left plays, the cut is logged with
// the file's name, and the song still ends, at the length the file declares (the rest silent)
// or, when it declares none, where its sound ends.
TEST_F(Controller, BackingTrackCutShortPlaysToItsEndAndTheSongStillEnds) {
  constexpr double SECONDS = 24;
  const struct {
    const char* extension;
    int format;
    double songEndsAt;  // 0: where the cut leaves the sound
  } cases[] = {{"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, SECONDS},
               {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    WriteChart(1, {{2.0}});
    WriteTracks(1, SECONDS);
    const std::string file = harness.Assets().File(std::string("Audio/Music/Song1.") + c.extension);
    // WriteTracks has made a wav file for the same song. It is removed so that the compressed file
    // is the only backing track left to find.
    std::filesystem::remove(harness.Assets().File("Audio/Music/Song1.wav"));
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 48000;
    info.format = c.format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr);
    std::vector<float> tone(std::size_t(SECONDS * 48000));
    // A steady tone of amplitude 0.5, far above the 0.05 used below to tell sound from silence.
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(0.0576f * float(i));
    sf_writef_float(out, tone.data(), sf_count_t(tone.size()));
    sf_close(out);
    // Half of the bytes need not be half of the sound in a compressed file, so the checks accept a
    // cut between 20 and 80 percent of the length.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);

    Engine::LogCapture log;
    OpenLevel(101, DifficultyLevels::Normal);
    const double length = Model().TrackLength();
    // The FLAC file still declares its full 24 s after the cut. The Ogg file gives no such length,
    // so the track is as long as the sound left, between 4.8 and 19.2 s.
    if (c.songEndsAt > 0) EXPECT_NEAR(length, c.songEndsAt, 1e-3);
    else EXPECT_TRUE(length > SECONDS * 0.2 && length < SECONDS * 0.8) << length;
    RunToSong();
    Device().CaptureSource(*controller->Source());
    Device().ClearCaptures();
    // 3600 frames are a minute, far longer than the song, so one that never ends fails the next
    // check instead of running forever.
    for (int i = 0; i < 60 * 60 && Model().GameState() == GameModel::GameStates::Run; ++i) harness.Step();
    EXPECT_EQ(Model().GameState(), GameModel::GameStates::GameWin);
    EXPECT_GT(Model().TrackTime(), length - 0.1);
    bool named = false;
    for (const Engine::LogEntry& e : log.Entries())
      named |= e.level == Engine::LogLevel::Error && e.text.find(file) != std::string::npos;
    EXPECT_TRUE(named);

    // Sound from the start up to the cut; silence after it, where the song goes on.
    const std::vector<float>& heard = Device().Source(*controller->Source());
    std::size_t last = 0;
    for (std::size_t i = 0; i < heard.size(); i += 2)
      if (std::fabs(heard[i]) > 0.05f) last = i / 2;
    std::size_t first = 0;
    while (first < heard.size() / 2 && std::fabs(heard[2 * first]) <= 0.05f) ++first;
    // Measured from the first loud frame to the last, which leaves out the silence before the
    // scheduled start.
    const double soundSeconds = double(last - first) / 48000;
    EXPECT_GT(soundSeconds, SECONDS * 0.2);
    // For the declared length the sound must stop well before the song does; otherwise the sound
    // and the track length must agree.
    if (c.songEndsAt > 0) EXPECT_LT(soundSeconds, SECONDS * 0.8);
    else EXPECT_NEAR(soundSeconds, length, 0.2);
  }
}

TEST_F(Controller, HardScoreIsMultipliedAtTheWin) {
  const struct {
    DifficultyLevels difficulty;
    int level, score, final;
  } cases[] = {{DifficultyLevels::Hard, 201, 1234, 1357},
               {DifficultyLevels::Hard, 201, 9, 9},
               {DifficultyLevels::Normal, 101, 1234, 1234}};
  for (const auto& c : cases) {
    Open({{20.0}}, 30, c.level, c.difficulty);
    RunToSong();
    Model().SetScore(c.score);
    controller->GameWin();
    EXPECT_EQ(Model().Score(), c.final) << c.score;
  }
}

TEST_F(Controller, ResultSequenceByMissesAndBestScore) {
  // No miss: the perfect popup, then (new best) the new-record popup, then the result view.
  Open();
  RunToSong();
  GameView& view = View();
  Model().SetScore(50);
  Model().SetStreakCount(3);
  auto* streak = Engine::FindObjectOfType<StreakCounter>();
  ASSERT_FALSE(streak->IsHide());
  controller->GameWin();
  EXPECT_TRUE(streak->IsHide());  // the streak counter leaves the screen to the result
  EXPECT_EQ(WinView::SongText(Model()), "Song 1 \u00B7 Normal");
  EXPECT_TRUE(view.perfectView->gameObject()->ActiveSelf());
  EXPECT_FALSE(view.newRecordView->gameObject()->ActiveSelf());
  // Each popup opens the next one when it hides, so the test closes them one by one to walk
  // through the sequence.
  view.perfectView->Hide();
  EXPECT_TRUE(view.newRecordView->gameObject()->ActiveSelf());
  EXPECT_EQ(view.newRecordView->scoreText, "50");
  EXPECT_TRUE(view.winView->IsHide());
  view.newRecordView->Hide();
  EXPECT_FALSE(view.winView->IsHide());

  // A miss and no new best: the result view at once; the restart closes it.
  Model().LevelModel().BestScore = 100;
  controller->StartNewGame();
  EXPECT_TRUE(view.winView->IsHide());
  RunToSong();
  // Calls the guitar's callback directly, which counts a miss without playing a note. One miss is
  // enough to rule out the perfect popup.
  guitar->OnTouchMissHit();
  Model().SetScore(60);
  controller->GameWin();
  EXPECT_FALSE(view.perfectView->gameObject()->ActiveSelf());
  EXPECT_FALSE(view.newRecordView->gameObject()->ActiveSelf());
  EXPECT_FALSE(view.winView->IsHide());
}

TEST_F(Controller, SlowTimeRequestedWhileHaltedWaitsForTheUnhalt) {
  Open();
  RunToSong();
  RunToClock(1.0);
  controller->PauseGame();
  // The request changes the speed to return to and the pitch of both tracks at once, but not the
  // engine's time scale. That must stay 0, or the halted game would begin to move behind the pause
  // view.
  controller->SetTimeSlow(true, false);
  EXPECT_FLOAT_EQ(controller->CurrentTimeScale(), 0.6f);
  EXPECT_FLOAT_EQ(controller->Source()->Pitch(), 0.6f);
  EXPECT_FLOAT_EQ(controller->SourceGuitar()->Pitch(), 0.6f);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  harness.Step();
  EXPECT_EQ(Engine::Time::DeltaTime(), 0.0f);

  controller->ResumeGame();
  StepSeconds(COUNT_DOWN + 0.1);
  EXPECT_TRUE(controller->IsGameRun());
  // Ending the halt restores the requested 0.6 and not a fixed 1.
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.6f);
}

TEST_F(Controller, AnimatedSlowTimeRequestedWhileHaltedStillReachesItsSpeed) {
  Open();
  RunToSong();
  controller->PauseGame();
  // The blend advances with game time, which stands still during the halt, so it must wait and
  // continue after the resume instead of being lost.
  controller->SetTimeSlow(true, true);
  EXPECT_FLOAT_EQ(controller->CurrentTimeScale(),
                  1.0f);  // the blend starts from the requested speed
  controller->ResumeGame();
  StepSeconds(COUNT_DOWN + 0.1);
  ASSERT_TRUE(controller->IsGameRun());
  StepSeconds(2.0);  // a second of game time, slower in real time
  EXPECT_FLOAT_EQ(controller->CurrentTimeScale(), 0.6f);
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.6f);
  // The way back is animated as well, from 0.6 up to 1.
  controller->SetTimeSlow(false, true);
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(Controller, SlowTimePlaysTheMusicAndTheSongClockAtPointSix) {
  Open();
  RunToSong();
  RunToClock(1.0);
  controller->SetTimeSlow(true, false);
  EXPECT_FLOAT_EQ(controller->Source()->Pitch(), 0.6f);
  EXPECT_FLOAT_EQ(controller->SourceGuitar()->Pitch(), 0.6f);
  // One frame passes before the first readings, so that the whole measured span runs at the slow
  // speed.
  harness.Step();
  const double clock = controller->SongTime();
  const double dsp = Engine::AudioSettings::DspTime();
  StepSeconds(2.0);
  const double advanced = controller->SongTime() - clock;
  const double real = Engine::AudioSettings::DspTime() - dsp;
  // Two real seconds move the song by about 1.2 s. The clock must follow the slowed music, or
  // notes and sound would drift apart.
  EXPECT_NEAR(advanced / real, 0.6, 0.01);
  // Both frame times shrink by the same factor, from 1/60 s to 0.01 s, so movement on the play
  // field stays in step with the music.
  EXPECT_NEAR(Engine::Time::DeltaTime(), 0.6f / 60, 1e-5);
  EXPECT_NEAR(GameModel::DeltaTime(), 0.6f / 60, 1e-5);
  EXPECT_EQ(controller->SourceGuitar()->TimeSamples(), controller->Source()->TimeSamples());

  // A restart returns to normal speed.
  controller->StartNewGame();
  // Without this reset a restarted song would keep the slow pitch of the previous run.
  EXPECT_FALSE(controller->IsTimeSlow());
  EXPECT_FLOAT_EQ(controller->Source()->Pitch(), 1.0f);
}

TEST_F(Controller, GuitarTrackFallsToAHundredthAfterAMissAndReturns) {
  Open();
  RunToSong();
  RunToClock(1.0);
  Engine::NullAudioDevice& device = Device();
  device.CaptureSource(*controller->SourceGuitar());
  // Plays six frames, a tenth of a second, and returns the average loudness of the guitar track.
  // The captures are cleared first so that an earlier volume does not enter the average.
  auto level = [&] {
    device.ClearCaptures();
    harness.Step(6);
    const std::vector<float>& out = device.Source(*controller->SourceGuitar());
    EXPECT_FALSE(out.empty());
    // The last quarter of what was mixed, past any ramp to the new volume.
    double sum = 0;
    const std::size_t from = out.size() * 3 / 4;
    for (std::size_t i = from; i < out.size(); ++i) sum += std::fabs(out[i]);
    return sum / static_cast<double>(out.size() - from);
  };
  const double full = level();
  ASSERT_GT(full, 0.0);
  guitar->OnNoteMissHit(0);
  const double missed = level();
  // Dividing by the full level cancels the loudness of the tone itself. The full level is played
  // at GUITAR_VOLUME and the missed one at 0.01, so their ratio is 0.01 / GUITAR_VOLUME.
  EXPECT_NEAR(missed / full, 0.01 / GUITAR_VOLUME, 1e-3);
  guitar->OnStreak(1);
  // A streak brings the full volume back.
  EXPECT_NEAR(level() / full, 1.0, 1e-3);
}

TEST_F(Controller, BackgroundPausesARunningSongButNotTheResult) {
  Open({{20.0}}, 6.0);
  RunToSong();
  harness.InjectApplicationPause(true);
  harness.Step();
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::Pause);
  EXPECT_TRUE(View().IsPauseViewShown());

  // The state returns to Run at once, before the count-down, so the loop below does run and lasts
  // until the win.
  controller->ResumeGame();
  while (Model().GameState() == GameModel::GameStates::Run) harness.Step();
  ASSERT_EQ(Model().GameState(), GameModel::GameStates::GameWin);
  harness.InjectApplicationPause(true);
  harness.Step();
  // Changing the state to Pause here would lose the finished song's result, so the win has to
  // stand.
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::GameWin);
  EXPECT_FALSE(View().IsPauseViewShown());
}

TEST_F(Controller, EveryThirdReturnToTheMapOffersAnAdvert) {
  WriteChart(1, {{20.0}});
  WriteTracks(1, 30);
  std::vector<int> offered;
  // The level is opened afresh for each visit, so the count of returns has to outlive the scene.
  for (int visit = 1; visit <= 6; ++visit) {
    OpenLevel(101, DifficultyLevels::Normal);
    RunToSong();
    // Read after the song has started, so that a request made by the start is not taken for one
    // made by the return.
    const int before = AdRequests();
    controller->BackToMenu();
    harness.Step();
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MapScene");
    // Leaving resets the time scale and the paused listener, which are shared by all scenes; the
    // map would otherwise open frozen and silent.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Engine::AudioListener::Pause());
    if (AdRequests() > before) offered.push_back(visit);
  }
  EXPECT_EQ(offered, (std::vector<int>{3, 6}));
}

TEST_F(Controller, NextLevel) {
  Open({{20.0}}, 30, 101);
  Engine::LogCapture log;
  RunToSong();
  controller->PlayNextLevel();  // ignored while running
  EXPECT_EQ(Model().LevelModel().id, 101);

  // Locked: the rewarded unlock is offered.
  controller->GameWin();
  // Level 102 is still locked, so the model stays with 101 and the alert names the level to
  // unlock.
  controller->PlayNextLevel();
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::AlertView);
  ASSERT_NE(Manager().RewardAds()->LevelToUnlock(), nullptr);
  EXPECT_EQ(Manager().RewardAds()->LevelToUnlock()->id, 102);

  // Unlocked: a new model, its chart, and a start (after the advert offer).
  WriteChart(2, {{5.0}, {6.0}});
  WriteTracks(2, 10);
  Progress().GetLevel(102)->IsUnlock = true;
  const int ads = AdRequests();
  controller->PlayNextLevel();
  EXPECT_EQ(Model().LevelModel().id, 102);
  EXPECT_EQ(Model().Notes().size(), 2u);
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::Run);
  // Moving on to the next level counts as a later start, so it brings one advert request.
  EXPECT_EQ(AdRequests(), ads + 1);
  RunToSong();

  // Its next level plays a song that is not out yet.
  WriteChart(3, {{5.0}});
  controller->GameWin();
  Progress().GetLevel(103)->IsUnlock = true;
  // Goes to level 103 directly instead of playing through it. The song must then be won again,
  // because PlayNextLevel does nothing while a song runs.
  Manager().InitGameModel(*Progress().GetLevel(103));
  controller->LoadGameModel();
  controller->GameWin();
  controller->PlayNextLevel();  // 104 plays song 4, available soon
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::AlertView);
  // The model still holds 103, so a refused move leaves the finished level in place.
  EXPECT_EQ(Model().LevelModel().id, 103);

  // After the very last level there is none.
  Manager().InitGameModel(*Progress().GetLevel(203));
  controller->LoadGameModel();
  controller->GameWin();
  controller->PlayNextLevel();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                           "Somethings goes wrong. PlayNextLevel(), nextLevel == null"));
}

TEST_F(Controller, SceneWithoutAChosenLevelPlaysTheSampleLevel) {
  // The sample level is 104, which plays song 4, so that song's files have to exist before the
  // scene loads.
  WriteChart(4, {{5.0}});
  WriteTracks(4, 10);
  // Loads the scene without preparing a model first, which is what makes the controller choose the
  // sample level.
  harness.LoadScene(GAME_RIG, "GameScene");
  harness.Step();
  controller = Engine::FindObjectOfType<GameController>();
  ASSERT_NE(controller->gameModel(), nullptr);
  // The second level of the second stage of the second difficulty, kept on Easy's values.
  EXPECT_EQ(Model().LevelModel().id, 104);
  EXPECT_EQ(Model().DifficultyLevel(), DifficultyLevels::Easy);
  EXPECT_EQ(Model().BonusComboScore(), 0);
  EXPECT_EQ(GameModel::FALLING_TIME_DOTS, 1.5f);
  EXPECT_EQ(GameModel::BONUS_STREAK, 5);
  EXPECT_EQ(Model().Notes().size(), 1u);
  EXPECT_TRUE(Progress().GetLevel(104)->IsWasOpened);
  // Opening the level must also be saved, not just set in memory. An absent save reads as empty
  // text and fails the search.
  EXPECT_NE(store.GetString("SaveGame").value_or("").find("IsWasOpened>true"), std::string::npos);
}

TEST_F(Controller, PackagedGameSceneRunsASongToItsWin) {
  // Three steps up from this source file lead to the project's root, so the test needs the sources
  // in place when it runs.
  const std::filesystem::path repository =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  std::ifstream file(repository / "assets/Scenes/GameScene.scene.xml");
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  harness.Assets().Write("Scenes/GameScene.scene.xml", text.str());
  // The scene places the play field's templates, pictures and clips.
  for (const char* folder : {"Prefabs", "Sprites", "Anim", "Textures", "Materials"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(repository / "assets" / folder)) {
      if (!entry.is_regular_file()) continue;
      // Opened in binary mode so that pictures are copied byte for byte, under the same relative
      // path the scene refers to.
      std::ifstream part(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << part.rdbuf();
      harness.Assets().Write(std::filesystem::relative(entry.path(), repository / "assets").generic_string(),
                             bytes.str());
    }
  }
  std::vector<ChartNote> chart;
  // Eight notes from 1.0 to 4.5 s, half a second apart, too far for chords. The last one passes
  // unplayed before the 6 s song ends, so all eight can be counted as missed.
  for (int i = 0; i < 8; ++i) chart.push_back({1.0 + 0.5 * i, 0.1, 49 + i % 3});
  WriteChart(1, chart);
  WriteTracks(1, 6.0);
  Progress().currentdifficultyLevel = DifficultyLevels::Normal;
  Manager().InitGameModel(*Progress().GetLevel(101));
  Manager().LoadScene("GameScene");
  harness.Step();
  ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "GameScene");
  // This scene is not opened through OpenLevel, so the fixture's pointers have to be set by hand
  // before RunToSong and the checks use them.
  controller = Engine::FindObjectOfType<GameController>();
  ASSERT_NE(controller, nullptr);
  guitar = Engine::FindObjectOfType<GuitarController>();
  ASSERT_NE(guitar, nullptr);

  RunToSong();
  const double init = controller->InitTime();
  while (Model().GameState() == GameModel::GameStates::Run) {
    // Before the scheduled moment neither track has started; from then on they are compared on
    // each frame of the song.
    if (Engine::AudioSettings::DspTime() > init) {
      ASSERT_EQ(controller->SourceGuitar()->TimeSamples(), controller->Source()->TimeSamples());
    }
    harness.Step();
  }
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::GameWin);
  EXPECT_EQ(controller->NoteIndex(), 8);
  // Nobody played: the guitar reported each entry missed.
  EXPECT_EQ(Model().MissHitCount(), 8);
  EXPECT_FALSE(View().winView->IsHide());
}

TEST_F(Controller, PauseAndWinReportThePowerUpsUsed) {
  std::vector<int> reported;
  // The callback refers to a local list, so it is removed by hand before the test ends.
  Engine::Subscription s =
      GameManager::OnIncrementUsePowerupsNo.Add([&](int n) { reported.push_back(n); });
  Open();
  RunToSong();
  Model().usedPowerupsCount = 2;
  controller->PauseGame();
  // Reporting clears the count, so the win later reports only what was used since the pause: 2,
  // then 1, and not 2, then 3.
  EXPECT_EQ(Model().usedPowerupsCount, 0);
  Model().usedPowerupsCount = 1;
  controller->GameWin();
  EXPECT_EQ(Model().usedPowerupsCount, 0);
  GameManager::OnIncrementUsePowerupsNo.Remove(s);
  EXPECT_EQ(reported, (std::vector<int>{2, 1}));
}

TEST_F(Controller, PickerTogglesAreStoredAndReachTheModel) {
  Open();
  ASSERT_FALSE(Progress().isClearWayOn);
  controller->ToggleIsClearWayAvailable();
  EXPECT_TRUE(Progress().isClearWayOn);
  EXPECT_TRUE(Model().IsClearWayAvailable());
  // A toggle changes three places: the progress, the running model and the saved text. The save is
  // searched to show that the choice lasts beyond this session.
  EXPECT_NE(store.GetString("SaveGame").value_or("").find("<isClearWayOn>true"),
            std::string::npos);
  controller->ToggleIsSlowTimeAvailable();
  controller->ToggleIsDoubleScoreAvailable();
  EXPECT_TRUE(Model().IsSlowTimeAvailable());
  EXPECT_TRUE(Model().IsDoubleScoreAvailable());
  // A second toggle takes the choice back in both the progress and the model.
  controller->ToggleIsDoubleScoreAvailable();
  EXPECT_FALSE(Progress().isDoubleScoreOn);
  EXPECT_FALSE(Model().IsDoubleScoreAvailable());
}

TEST_F(Controller, GameOverShowsTheResultAndARestartStartsTheTracksAnew) {
  Open();
  RunToSong();
  RunToClock(1.0);
  controller->GameOver();
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::GameOver);
  EXPECT_FALSE(controller->IsGameRun());
  // Game over withdraws the mark that the tracks are set up, unlike a pause. The next start
  // therefore schedules them anew instead of continuing from 1 s.
  EXPECT_FALSE(controller->IsPlayTrackInit());
  EXPECT_FALSE(View().winView->IsHide());
  controller->StartNewGame();
  RunToSong();
  harness.Step(3);
  // From the top, not from 1 s: silent until the scheduled start.
  EXPECT_EQ(controller->Source()->TimeSamples(), 0);
  // Three frames into the second before the tracks start, the track time is exactly 0, with
  // nothing left from the previous run.
  EXPECT_EQ(Model().TrackTime(), 0.0);
  RunToClock(0.1);
  EXPECT_LT(controller->SongTime(), 0.2);
}

TEST_F(Controller, GuitarReportsReachTheControllerOnlyWhileItIsEnabled) {
  Open();
  RunToSong();
  ASSERT_TRUE(guitar->OnHit && guitar->OnAddSlideScore && guitar->OnTouchMissHit &&
              guitar->OnNoteMissHit && guitar->OnStreak && guitar->OnSwipe);
  // Disabling takes the controller's callbacks off the guitar and enabling puts them back, so a
  // disabled controller hears nothing.
  controller->SetEnabled(false);
  EXPECT_FALSE(guitar->OnHit || guitar->OnAddSlideScore || guitar->OnTouchMissHit ||
               guitar->OnNoteMissHit || guitar->OnStreak || guitar->OnSwipe);
  controller->SetEnabled(true);
  // A hit reported after enabling again scores 10, which shows that the callback is attached once
  // and works.
  guitar->OnHit(0.0);
  EXPECT_EQ(Model().Score(), 10);
}

}  // namespace
}  // namespace GameTesting
