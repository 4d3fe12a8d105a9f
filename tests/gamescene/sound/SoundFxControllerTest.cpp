// The play field's voice pool and its mistake and crowd sounds, heard on the null device.
#include <gtest/gtest.h>

#include "audio/AudioManagerFixture.h"
#include "engine/Random.h"
#include "engine/audio/AudioTestClips.h"
#include "gamescene/sound/AudioSourcePool.h"
#include "gamescene/sound/SoundFxController.h"

namespace Zorvan::GuitarGame::Game {
namespace {

using Engine::AudioSource;
using Engine::LogLevel;

// Two mistake clips make the random choice visible, and three voices are few enough for a fourth
// sound to show the reuse of the first.
constexpr const char* SCENE = R"(<scene>
  <object name="GameController"><component type="SoundFxController">
    <mistakeAudio><item res="Audio/Fx/Mistake1"/><item res="Audio/Fx/Mistake2"/></mistakeAudio>
    <crowdAudio><item res="Audio/Fx/Crowd"/></crowdAudio>
  </component></object>
  <object name="SoundPool"><component type="AudioSourcePool"><initPoolSize>3</initPoolSize></component></object>
</scene>)";

// Adds the sound controller and its pool to the audio manager's fixture and records each voice
// separately on the null device, so a test can check the samples as well as a voice's state.
class SoundFxTest : public Audio::Testing::AudioManagerTest {
 protected:
  void SetUp() override {
    AudioManagerTest::SetUp();
    // Steady clips tell the sounds apart; the tone shows the pitch.
    WriteClip("Audio/Fx", "Mistake1", 0.5f);
    WriteClip("Audio/Fx", "Crowd", 0.25f);
    ASSERT_TRUE(Engine::AudioTest::Tone(1000, 48000, 1.0)->SaveWav(h.Assets().File("Audio/Fx/Mistake2.wav")));
    h.LoadScene(SCENE, "GameScene");
    h.Step();  // Start routes the voices
    fx = h.Find("GameController")->GetComponent<SoundFxController>();
    pool = h.Find("SoundPool")->GetComponent<AudioSourcePool>();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->AsList().size(), 3u);
    // Recording starts before a test plays anything, so Heard holds a voice's output from its
    // first sound on.
    for (const auto& voice : pool->AsList()) device->CaptureSource(*voice);
  }
  AudioSource* Voice(int i) const { return pool->AsList()[std::size_t(i)].Get(); }
  const std::vector<float>& Heard(int i) const { return device->Source(*Voice(i)); }
  // The voice's left channel over the last frame it mixed.
  std::vector<float> LastFrame(int i) const {
    const auto& out = Heard(i);
    // Audio frames in one game frame, for example 800 at 48000 Hz. The cast is there because this
    // const method needs the harness's runtime.
    const std::size_t frames = std::size_t(const_cast<Support::Harness&>(h).Runtime().Config().audioSampleRate / 60);
    // A recording has two samples per audio frame, hence the factor of 2: 800 frames are the last
    // 1600 values. The minimum keeps the start inside a recording shorter than one game frame; an
    // empty one gives an empty result.
    return std::vector<float>(out.end() - std::ptrdiff_t(2 * std::min(frames, out.size() / 2)), out.end());
  }
  std::shared_ptr<Engine::AudioClip> Clip(const std::string& name) const {
    return Engine::AudioClip::LoadFile(h.Assets().File("Audio/Fx/" + name + ".wav"));
  }
  SoundFxController* fx = nullptr;
  AudioSourcePool* pool = nullptr;
};

TEST_F(SoundFxTest, PoolVoicesStartSilentInTheDrumsGroupAndAreHandedOutInTurn) {
  Engine::AudioMixerGroup* drums = Audio::AudioManager::Instance()->GetAudioMixerGroup(Audio::AudioMixerGroupsNames::Drums);
  ASSERT_NE(drums, nullptr);
  EXPECT_EQ(pool->PoolSize(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Voice(i)->IsPlaying());
    EXPECT_FALSE(Voice(i)->PlayOnEnable());
    EXPECT_EQ(Voice(i)->OutputAudioMixerGroup(), drums);
  }
  // Asking for a voice moves the pool on even if nothing is played on it: all three are idle here,
  // yet the calls give 0, 1, 2 and then 0 again.
  EXPECT_EQ(pool->PoolAudioSource(), Voice(0));
  EXPECT_EQ(pool->PoolAudioSource(), Voice(1));
  EXPECT_EQ(pool->PoolAudioSource(), Voice(2));
  EXPECT_EQ(pool->PoolAudioSource(), Voice(0));
}

TEST_F(SoundFxTest, WithThreeVoicesTheFourthSoundCutsTheFirst) {
  auto a = Clip("Mistake1"), b = Clip("Crowd"), c = Clip("Mistake1"), d = Clip("Crowd");
  // Sounds a, b and c take voices 0, 1 and 2. The frame before b gives a a head start, so its
  // position differs from that of a sound just begun.
  fx->PlayOneShotPool(a);
  h.Step();
  fx->PlayOneShotPool(b);
  fx->PlayOneShotPool(c);
  h.Step();
  EXPECT_FLOAT_EQ(LastFrame(0).back(), 0.4f * 0.5f);  // a, at the pool's volume
  fx->PlayOneShotPool(d);
  h.Step();
  EXPECT_EQ(Voice(0)->Clip(), d);
  // Sound a had been mixed for two frames; had the voice gone on from there, its time would be 3 /
  // 60 and not 1 / 60.
  EXPECT_NEAR(Voice(0)->Time(), 1.0 / 60, 1e-3);  // from its start
  // The level is 0.4 * 0.25 = 0.1, where a alone would give 0.2 and both together 0.3.
  for (float v : LastFrame(0)) ASSERT_FLOAT_EQ(v, 0.4f * 0.25f);  // d only: a is gone
  EXPECT_TRUE(Voice(1)->IsPlaying());
  EXPECT_TRUE(Voice(2)->IsPlaying());
}

TEST_F(SoundFxTest, MistakeSoundFollowsTheGameSpeedItStartsAt) {
  // A list of one clip takes the chance out of the choice.
  fx->mistakeAudio = {Clip("Mistake2")};  // the 1 kHz tone
  const int rate = h.Runtime().Config().audioSampleRate;
  fx->SetPitchForAllAudioSource(0.6f);  // slow time
  fx->PlayMistakeSound();
  h.Step(12);
  EXPECT_FLOAT_EQ(Voice(0)->Pitch(), 0.6f);
  // A pitch of 0.6 turns 1000 Hz into 600. The measurement uses the last 4000 frames; halving the
  // size turns samples into frames.
  EXPECT_NEAR(Engine::AudioTest::Frequency(Heard(0), rate, Heard(0).size() / 2 - 4000, Heard(0).size() / 2), 600, 5);

  // The first sound has used 0.12 s of its one-second tone by now, so it still rings during the
  // next 12 frames and can be measured again below.
  fx->SetPitchForAllAudioSource(1.0f);  // slow time over
  fx->PlayMistakeSound();
  h.Step(12);
  EXPECT_FLOAT_EQ(Voice(1)->Pitch(), 1.0f);
  EXPECT_NEAR(Engine::AudioTest::Frequency(Heard(1), rate, Heard(1).size() / 2 - 4000, Heard(1).size() / 2), 1000, 5);
  // The earlier sound follows the change too, as the music does.
  EXPECT_NEAR(Engine::AudioTest::Frequency(Heard(0), rate, Heard(0).size() / 2 - 4000, Heard(0).size() / 2), 1000, 5);
}

TEST_F(SoundFxTest, SongStartStopsRingingSounds) {
  fx->PlayCrowdSound();
  fx->PlayMistakeSound();
  h.Step();
  EXPECT_TRUE(Voice(0)->IsPlaying());
  EXPECT_EQ(Voice(0)->Clip()->Name(), "Crowd");
  EXPECT_TRUE(Voice(1)->IsPlaying());
  fx->StopAllAudioSources();
  // A frame is mixed after the stop, so LastFrame shows what the voices give now and not the end
  // of the sounds.
  h.Step();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Voice(i)->IsPlaying());
    for (float v : LastFrame(i)) ASSERT_EQ(v, 0.0f);
  }
}

TEST_F(SoundFxTest, MistakeClipIsChosenAtRandomFromTheList) {
  // A fixed seed makes the 40 draws the same in every run. An even choice would give about 20 of
  // each clip, so more than 5 is a wide margin.
  Engine::Random::InitState(7);
  int first = 0, second = 0;
  for (int i = 0; i < 40; ++i) {
    fx->PlayMistakeSound();
    // Voices are taken in turn, so play number i is on voice i % 3. No frame runs between the
    // plays; the clip is read before the voice is used again.
    const std::string name = Voice((i) % 3)->Clip()->Name();
    (name == "Mistake1" ? first : second)++;
    EXPECT_FLOAT_EQ(Voice(i % 3)->Volume(), SoundFxController::ONE_SHOT_VOLUME);
  }
  EXPECT_GT(first, 5);
  EXPECT_GT(second, 5);
}

using NoPoolTest = Audio::Testing::AudioManagerTest;

// Built on the plain audio fixture because SoundFxTest's set-up demands a pool. The error is
// expected right after loading, without a step. The calls that follow have no result to check: the
// test passes if they return and a frame still runs.
TEST_F(NoPoolTest, SoundFxWithoutAPoolLogsAndStaysSilent) {
  h.LoadScene(R"(<scene><object name="GameController"><component type="SoundFxController">
      <crowdAudio/></component></object></scene>)");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing AudioSourcePool"));
  auto* fx = h.Find("GameController")->GetComponent<SoundFxController>();
  fx->PlayCrowdSound();
  fx->PlayMistakeSound();
  fx->SetPitchForAllAudioSource(0.6f);
  fx->StopAllAudioSources();
  h.Step();
}

}  // namespace
}  // namespace Zorvan::GuitarGame::Game
