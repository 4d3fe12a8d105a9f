// The play-field sounds as the game controller drives them during a song.
#include <gtest/gtest.h>

#include "audio/AudioManagerFixture.h"
#include "gamescene/GameFixture.h"
#include "gamescene/sound/AudioSourcePool.h"
#include "gamescene/sound/SoundFxController.h"

namespace GameTesting {
namespace {

// Runs the real controller, guitar and pool together: the tests call the guitar's handlers and the
// controller's methods, then read the result from the pool's voices. The pool hands its three
// voices out in turn, so a voice's index tells which sound it carries.
class GameSounds : public GameFixture {
 protected:
  void SetUp() override {
    harness.Assets().Write("Audio/AudioManager/TestMixer.mixer.xml", Zorvan::Audio::Testing::MIXER);
    harness.Assets().Write("Audio/AudioManager/AudioManager.template.xml",
                           Zorvan::Audio::Testing::ManagerTemplate(""));
    for (const char* name : {"Mistake", "Crowd"}) {
      const std::string file = std::string("Audio/Fx/") + name + ".wav";
      harness.Assets().Write(file, "");
      // The clips last three seconds, so sounds started early in a test still ring when the later
      // ones are counted.
      ASSERT_TRUE(Zorvan::Audio::Testing::Constant(name, 0.5f, 48000 * 3)->SaveWav(harness.Assets().File(file)));
    }
    std::vector<ChartNote> chart;
    for (int i = 0; i < 12; ++i) chart.push_back({20.0 + 0.5 * i, 0.1, i % 2 ? 50 : 51});
    WriteChart(1, chart);
    WriteTracks(1, 30);

    // The packaged rig, with the sounds' pool and clips as the game scene has them.
    std::string rig = GAME_RIG;
    const std::string bare = "<component type=\"SoundFxController\"/>";
    // Stops the set-up here if the rig's text has changed; the replace below would throw on a
    // position that was not found.
    ASSERT_NE(rig.find(bare), std::string::npos);
    rig.replace(rig.find(bare), bare.size(),
                "<component type=\"SoundFxController\"><mistakeAudio><item res=\"Audio/Fx/Mistake\"/></mistakeAudio>"
                "<crowdAudio><item res=\"Audio/Fx/Crowd\"/></crowdAudio></component>");
    const std::string guitarObject = "<object name=\"Guitar\">";
    rig.insert(rig.find(guitarObject),
               "<object name=\"SoundPool\"><component type=\"AudioSourcePool\"><initPoolSize>3</initPoolSize>"
               "</component></object>");

    Progress().currentdifficultyLevel = DifficultyLevels::Normal;
    // The difficulty is chosen before the model is built for it, and the model exists before the
    // scene that plays it is loaded.
    Manager().InitGameModel(*Progress().GetLevel(101));
    // The capture must be in place before loading, since a missing pool is reported while the
    // scene loads.
    Engine::LogCapture log;
    harness.LoadScene(rig, "GameScene");
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "Missing AudioSourcePool"));
    controller = Engine::FindObjectOfType<GameController>();
    guitar = Engine::FindObjectOfType<GuitarController>();
    pool = Engine::FindObjectOfType<AudioSourcePool>();
    ASSERT_NE(pool, nullptr);
    RunToSong();
  }
  Engine::AudioSource* Voice(int i) { return pool->AsList()[std::size_t(i)].Get(); }
  int Playing() {
    int n = 0;
    for (int i = 0; i < pool->PoolSize(); ++i) n += Voice(i)->IsPlaying() ? 1 : 0;
    return n;
  }

  AudioSourcePool* pool = nullptr;
};

TEST_F(GameSounds, MissesSoundAtMostOncePerIntervalAndStreakBonusCheers) {
  EXPECT_EQ(Voice(0)->OutputAudioMixerGroup()->Name(), "Drums");
  EXPECT_EQ(Playing(), 0);
  StepSeconds(1.0);
  guitar->OnNoteMissHit(0);
  EXPECT_EQ(Playing(), 1);
  EXPECT_EQ(Voice(0)->Clip()->Name(), "Mistake");
  StepSeconds(0.5);
  guitar->OnNoteMissHit(1);
  EXPECT_EQ(Playing(), 1);  // too soon for another
  StepSeconds(0.25);
  // Now 0.75 s after the first sound, so the interval lies between 0.5 and 0.75 s. A missed touch
  // makes the same kind of sound as a missed note and takes the next voice.
  guitar->OnTouchMissHit();
  EXPECT_EQ(Playing(), 2);

  // A full run of streak calls brings one cheer, not one per call: a single voice is added, the
  // third.
  for (int i = 0; i < GameModel::BONUS_STREAK; ++i) guitar->OnStreak(i);
  EXPECT_EQ(Playing(), 3);
  EXPECT_EQ(Voice(2)->Clip()->Name(), "Crowd");
}

TEST_F(GameSounds, SlowTimeLowersThePitchAndLeavingStopsTheSounds) {
  controller->SetTimeSlow(true, false);
  // Voice 1 has played nothing yet, so the pitch reaches idle voices too and a sound started later
  // has it from the beginning.
  EXPECT_FLOAT_EQ(Voice(1)->Pitch(), GameModel::SLOWTIME_SPEED);
  // At a speed of 0.6 two seconds give 1.2 s of game time.
  StepSeconds(2.0);  // over a second of game time at the slow speed
  guitar->OnNoteMissHit(0);
  EXPECT_TRUE(Voice(0)->IsPlaying());
  EXPECT_FLOAT_EQ(Voice(0)->Pitch(), 0.6f);
  controller->SetTimeSlow(false, false);
  // The mistake sound is still ringing and is changed in place, without a restart.
  EXPECT_FLOAT_EQ(Voice(0)->Pitch(), 1.0f);
  for (int i = 0; i < GameModel::BONUS_STREAK; ++i) guitar->OnStreak(i);
  EXPECT_EQ(Playing(), 2);

  controller->StartNewGame();
  // Both the mistake and the cheer were still sounding, so it is the new game that silenced them.
  EXPECT_EQ(Playing(), 0);
  guitar->OnStreak(0);
  for (int i = 0; i < GameModel::BONUS_STREAK; ++i) guitar->OnStreak(i);
  controller->BackToMenu();
  EXPECT_EQ(Playing(), 0);
}

}  // namespace
}  // namespace GameTesting
