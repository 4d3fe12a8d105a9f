// The menu and map music through the real mixer on the null device: heard with the music on,
// silent with it off, the next track when one ends, the cross-fade with a level's preview, a
// song without a track, and the volume fades it is built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "savedata/SaveGame.h"
#include "audio/AmbientMusic.h"
#include "audio/AnimateASVolume.h"
#include "audio/AudioManagerFixture.h"
#include "engine/AudioOutput.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "null/NullAudioDevice.h"
#include "support/Harness.h"

namespace {

using Zorvan::Audio::AmbientMusic;
using Zorvan::Audio::AnimateASVolume;
using Zorvan::GuitarGame::SaveData::Level;
using Zorvan::GuitarGame::SaveData::SaveGame;
using Zorvan::GuitarGame::SaveData::Song;
using Zorvan::GuitarGame::SaveData::SongsDataContainer;

constexpr int RATE = 48000;
constexpr int TRACK_SECONDS = 2;

// Songs 1 to 4 with previews "Track<n>": steady levels 0.1, 0.2 and 0.3 for songs 1 to 3, so
// the output tells which one plays; song 4's preview is missing.
class AmbientMusicTest : public testing::Test {
 protected:
  AmbientMusicTest() {
    Engine::Log::SetEcho(false);
    device = static_cast<Engine::NullAudioDevice*>(Engine::AudioOutput::Of(h.Runtime()).Device());
    record.songsData = SongsDataContainer{};
    for (int id = 1; id <= 4; ++id) {
      Song song;
      song.id = id;
      song.AudioFileName = "Track" + std::to_string(id);
      record.songsData->Songs.push_back(song);
      if (id == 4) continue;
      const std::string file = "Audio/Sample/Track" + std::to_string(id) + ".wav";
      h.Assets().Write(file, "");
      Zorvan::Audio::Testing::Constant("Track" + std::to_string(id), 0.1f * id,
                                       RATE * TRACK_SECONDS)
          ->SaveWav(h.Assets().File(file));
    }
    AmbientMusic::SetProgressSource([this] { return &record; });
    device->CaptureOutput(true);
  }
  ~AmbientMusicTest() override {
    AmbientMusic::SetProgressSource({});
    Engine::Time::SetTimeScale(1);
    Engine::Log::SetEcho(true);
  }

  // The loudest output sample over the next `seconds` of frames.
  float PeakOver(double seconds) {
    const std::size_t from = device->Output().size();
    h.Step(static_cast<int>(std::lround(seconds * 60)));
    float peak = 0;
    for (std::size_t i = from; i < device->Output().size(); ++i)
      peak = std::max(peak, std::fabs(device->Output()[i]));
    return peak;
  }
  static std::string Playing(AmbientMusic& music) {
    return music.audioS->IsPlaying() && music.audioS->Clip() ? music.audioS->Clip()->Name()
                                                             : "nothing";
  }

  Support::Harness h;
  Engine::NullAudioDevice* device = nullptr;
  Engine::LogCapture log;
  SaveGame record;
};

TEST_F(AmbientMusicTest, MenuMusicIsHeardWithTheSettingOnAndSilentWithItOff) {
  AmbientMusic* music = AmbientMusic::Instance();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->gameObject()->name(), "AmbientMusic");
  music->PlayRandom();
  const std::string first = Playing(*music);
  EXPECT_TRUE(first == "Track1" || first == "Track2" || first == "Track3") << first;
  const float on = PeakOver(0.5);
  EXPECT_GT(on, 0.05f);  // a track of the first group, at full volume

  record.SetIsMenuMusicOn(false);  // raises the setting's event, as the settings view does
  const float off = PeakOver(0.5);
  EXPECT_EQ(off, 0);
  record.SetIsMenuMusicOn(true);
  h.LoadScene("<scene/>", "MapScene");  // from the menu to the map: the music goes on
  const float again = PeakOver(0.5);
  EXPECT_GT(again, 0.05f);
  EXPECT_EQ(AmbientMusic::Instance(), music);
  std::printf("menu music peak level: on %.3f, off %.3f, on again %.3f\n", on, off, again);
}

TEST_F(AmbientMusicTest, WithTheMusicOffNothingPlaysButTheTracksStillMoveOn) {
  record.isMenuMusicOn = false;
  AmbientMusic* music = AmbientMusic::Instance();
  music->PlayRandom();
  const auto first = music->musicAudio;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PeakOver(TRACK_SECONDS + 0.5), 0);
  // A track is loaded afresh at the end of the first, even when the same song comes again.
  EXPECT_NE(music->musicAudio, first);
  EXPECT_NE(music->musicAudio, nullptr);
}

TEST_F(AmbientMusicTest, TheNextTrackStartsWhenOneEndsAndWaitsWhileTheGameIsHalted) {
  AmbientMusic* music = AmbientMusic::Instance();
  music->PlayRandom();
  h.Step(60);
  // Asked again with a track loaded: it keeps it and still changes at its end.
  const auto kept = music->audioS->Clip();
  music->PlayRandom(false);
  EXPECT_EQ(music->audioS->Clip(), kept);
  EXPECT_GT(music->audioS->Time(), 0.9);
  h.Step(66);  // 2.1 s
  EXPECT_TRUE(music->audioS->IsPlaying());
  EXPECT_LT(music->audioS->Time(), 0.2);

  Engine::Time::SetTimeScale(0);
  h.Step(60 * 3);
  EXPECT_FALSE(music->audioS->IsPlaying());  // the track ended; the wait is on game time
  Engine::Time::SetTimeScale(1);
  h.Step(60 * 2);  // the 1.9 s of game time that were left
  EXPECT_TRUE(music->audioS->IsPlaying());
}

// The level popup's preview against the background track, second by second.
TEST_F(AmbientMusicTest, APreviewCrossFadesWithTheBackground) {
  AmbientMusic* music = AmbientMusic::Instance();
  music->PlayRandom();
  h.Step(6);
  Level level;
  level.SongId = 3;
  music->PlaySampleMusic(level);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "PlaySampleMusic"));
  EXPECT_EQ(music->audioSourceSampleMusic->Clip()->Name(), "Track3");
  struct Sample {
    int frame;
    float background, preview;
  };
  int at = 0;
  for (const Sample& s : {Sample{15, 0.5f, 1}, Sample{30, 0, 1}, Sample{60, 0, 1}}) {
    h.Step(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(music->audioS->Volume(), s.background, 0.04f) << s.frame;
    EXPECT_FLOAT_EQ(music->audioSourceSampleMusic->Volume(), s.preview);
  }
  EXPECT_TRUE(music->audioSourceSampleMusic->IsPlaying());
  EXPECT_NEAR(PeakOver(0.2), 0.3f, 1e-4);  // the preview alone

  music->StopSampleMusic();
  h.Step(30);
  EXPECT_NEAR(music->audioSourceSampleMusic->Volume(), 0.5f, 0.04f);
  EXPECT_NEAR(music->audioS->Volume(), 0.25f, 0.04f);
  h.Step(32);
  EXPECT_FALSE(music->audioSourceSampleMusic->IsPlaying());
  EXPECT_FLOAT_EQ(music->audioS->Volume(), 0.5f);
}

TEST_F(AmbientMusicTest, ClosingAPreviewWithTheMusicOffLeavesTheBackgroundSilent) {
  AmbientMusic* music = AmbientMusic::Instance();
  music->PlayRandom();
  Level level;
  level.SongId = 2;
  music->PlaySampleMusic(level);
  h.Step(30);
  record.SetIsMenuMusicOn(false);
  music->StopSampleMusic();
  EXPECT_EQ(PeakOver(0.2) > 0, true);  // the preview fades out
  h.Step(60);
  EXPECT_EQ(PeakOver(0.5), 0);
  record.SetIsMenuMusicOn(true);
  EXPECT_GT(PeakOver(0.2), 0.01f);
}

// A song without a track: said once per try, tried again after a while (not every frame), and a
// level preview that cannot be found leaves the background as it was.
TEST_F(AmbientMusicTest, ASongWithoutATrackIsReportedAndRetriedLater) {
  AmbientMusic* music = AmbientMusic::Instance();
  music->songsIds = {{4}};
  music->PlayRandom();
  const char* missing = "AmbientMusic: no track Audio/Sample/Track4 for song 4";
  h.Step(60 * 4);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning, missing), 1);
  h.Step(60 * 2);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning, missing), 2);
  EXPECT_EQ(Playing(*music), "nothing");

  music->songsIds = {{1}};
  h.Step(60 * 5);
  EXPECT_EQ(Playing(*music), "Track1");
  Level level;
  level.SongId = 9;
  music->PlaySampleMusic(level);
  h.Step(60);
  EXPECT_FLOAT_EQ(music->audioS->Volume(), 1);
  EXPECT_TRUE(
      log.Contains(Engine::LogLevel::Warning, "AmbientMusic: song 9 is not in the catalogue"));
}

TEST_F(AmbientMusicTest, StartingASongSilencesTheMusicForGood) {
  AmbientMusic* music = AmbientMusic::Instance();
  music->PlayRandom();
  music->FadeMusic();
  h.Step(19);
  EXPECT_EQ(music->audioS->Volume(), 0);
  EXPECT_EQ(PeakOver(TRACK_SECONDS + 1), 0);  // and no next track

  music->StopAllMusic();
  EXPECT_FALSE(music->audioS->IsPlaying());
  music->DestroyAmbientObject();
  h.Step();
  AmbientMusic* next = AmbientMusic::Instance();
  EXPECT_NE(next, nullptr);
  EXPECT_EQ(next->musicAudio, nullptr);
  next->PlayRandom();
  EXPECT_GT(PeakOver(0.2), 0.05f);
}

class FadeTest : public AmbientMusicTest {
 protected:
  FadeTest() {
    h.LoadScene(
        R"(<scene><object name="Speaker"><component type="AudioSource"><playOnEnable>false</playOnEnable>
      </component><component type="AnimateASVolume"/></object></scene>)");
    source = h.Find("Speaker")->GetComponent<Engine::AudioSource>();
    fade = h.Find("Speaker")->GetComponent<AnimateASVolume>();
  }
  Engine::AudioSource* source = nullptr;
  AnimateASVolume* fade = nullptr;
  int ends = 0;
};

TEST_F(FadeTest, AFadeReachesItsTargetAfterItsTimeAndCallsBackOnce) {
  fade->AnimateVolume(source, 0, 1, [this] { ++ends; });
  EXPECT_TRUE(fade->IsAnimate());
  h.Step(30);
  EXPECT_NEAR(source->Volume(), 0.5f, 0.02f);
  h.Step(31);
  EXPECT_EQ(source->Volume(), 0);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(fade->IsAnimate());
  h.Step(60);
  EXPECT_EQ(ends, 1);
}

TEST_F(FadeTest, ANewFadeReplacesTheRunningOneWithoutItsCallback) {
  int firstEnds = 0;
  fade->AnimateVolume(source, 0, 1, [&firstEnds] { ++firstEnds; });
  h.Step(30);
  const float halfway = source->Volume();
  fade->AnimateVolume(source, 1, 0.5f, [this] { ++ends; });
  EXPECT_EQ(source->Volume(), halfway);  // from where it was
  h.Step(120);
  EXPECT_EQ(source->Volume(), 1);
  EXPECT_EQ(firstEnds, 0);
  EXPECT_EQ(ends, 1);

  fade->AnimateVolume(source, 0, 1, [this] { ++ends; });
  h.Step(10);
  fade->StopAnimate();
  const float stopped = source->Volume();
  h.Step(90);
  EXPECT_EQ(source->Volume(), stopped);
  EXPECT_EQ(ends, 1);
}

TEST_F(FadeTest, AFadeStandsStillWhileTheGameIsHaltedAndOneWithoutTimeIsImmediate) {
  Engine::Time::SetTimeScale(0);
  h.Step();
  fade->AnimateVolume(source, 0, 1, [this] { ++ends; });
  h.Step(120);
  EXPECT_EQ(source->Volume(), 1);
  EXPECT_TRUE(fade->IsAnimate());

  for (float time : {0.f, -1.f, std::nanf("")}) {
    SCOPED_TRACE(time);
    ends = 0;
    source->SetVolume(1);
    fade->AnimateVolume(source, 0.25f, time, [this] { ++ends; });
    EXPECT_EQ(source->Volume(), 0.25f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(fade->IsAnimate());
    h.Step(5);
    EXPECT_EQ(source->Volume(), 0.25f);
  }
}

}  // namespace
