// The mixer on the null device: scheduled starts, pitch, pauses, volumes, groups and snapshots.
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/AudioListener.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSettings.h"
#include "engine/AudioVoice.h"
#include "null/NullAudioDevice.h"

namespace Engine {
namespace {

using namespace AudioTest;

// The tests pump a null device by hand, which makes the mixer produce exactly the frames asked
// for, and compare the captured samples with values worked out from constant, click and tone
// clips. Sound goes from a voice through its group and that group's parents to the output, and it
// can be captured at each of these points. Captures hold two samples a frame, so frame n begins at
// index 2 * n. Position and state getters answer at once, while changes to the sound show up in
// the blocks mixed afterwards.
constexpr int RATE = 48000;
// About 10.7 ms at 48000 Hz. Pauses and volume changes may take up to one block to be heard, which
// is why several checks skip or tolerate BLOCK frames.
constexpr int BLOCK = 512;

class MixerTest : public ::testing::Test {
 protected:
  // Capturing begins before anything is pumped, so a frame's place in the capture is also its
  // place on the mixer's clock.
  void SetUp() override {
    device.Open(mixer, {RATE, BLOCK});
    device.CaptureOutput(true);
  }
  // Declared before the device, so it is destroyed after it: the device was opened on this mixer
  // and must not outlive it.
  AudioMixer mixer{RATE};
  NullAudioDevice device;
};

// Frame 2048 is the start of a block (4 * 512), while 2048 + 137 and 2048 + 301 fall inside one. A
// clip rate of 44100 adds resampling to the 48000 Hz output.
struct AlignCase {
  int clipRate;
  std::int64_t startFrame;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it has
// to stay in the namespace of AlignCase.
void PrintTo(const AlignCase& c, std::ostream* out) {
  *out << c.clipRate << " Hz clip from output frame " << c.startFrame;
}

class ScheduledStartTest : public MixerTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(ScheduledStartTest, TwoSourcesStartOnTheSameOutputFrame) {
  const AlignCase c = GetParam();
  AudioVoice backing, guitar;
  backing.SetClip(Click(c.clipRate, c.clipRate));
  guitar.SetClip(Click(c.clipRate, c.clipRate));
  device.CaptureSource(backing);
  device.CaptureSource(guitar);
  device.PumpFrames(300);  // the clock is not at a block boundary when they are scheduled
  const double at = double(c.startFrame) / RATE;
  // The two voices are scheduled 700 frames apart, in different blocks, yet for the same moment.
  backing.PlayScheduled(at);
  device.PumpFrames(700);
  guitar.PlayScheduled(at);
  // A voice counts as playing while it still waits for its start, with its position held at 0.
  EXPECT_TRUE(backing.IsPlaying());
  EXPECT_EQ(backing.TimeSamples(), 0);
  device.PumpFrames(BLOCK * 8);

  EXPECT_EQ(FirstLoudFrame(device.Source(backing)), c.startFrame);
  EXPECT_EQ(FirstLoudFrame(device.Source(guitar)), c.startFrame);
  EXPECT_EQ(FirstLoudFrame(device.Output(), 0.9f), c.startFrame);  // both clicks on one frame
  EXPECT_EQ(backing.TimeSamples(), guitar.TimeSamples());
  // After 300 + 700 + 4096 = 5096 frames, a start at 2048 has played for 3048 output frames, which
  // is about 2800 samples of a 44100 Hz clip.
  const double expected = double(mixer.FramesMixed() - c.startFrame) * c.clipRate / RATE;
  EXPECT_NEAR(backing.TimeSamples(), expected, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Alignment, ScheduledStartTest,
                         ::testing::Values(AlignCase{48000, 2048}, AlignCase{48000, 2048 + 137},
                                           AlignCase{44100, 2048}, AlignCase{44100, 2048 + 301}),
                         [](const ::testing::TestParamInfo<AlignCase>& test) {
                           // Test names may hold only letters, digits and underscores, hence forms
                           // such as Clip44100HzFromFrame2349.
                           return "Clip" + std::to_string(test.param.clipRate) + "HzFromFrame" +
                                  std::to_string(test.param.startFrame);
                         });

TEST_F(MixerTest, ScheduledStartTimesCanBeMovedAndEnded) {
  AudioVoice voice;
  voice.SetClip(Constant(0.5f, RATE, RATE));
  voice.PlayScheduled(0.1);
  // The start moves forward from frame 4800 to 0.05 * 48000 = 2400. The end at 0.15 s is frame
  // 7200 and is exclusive: 7199 still sounds and 7200 is silent.
  voice.SetScheduledStartTime(0.05);
  voice.SetScheduledEndTime(0.15);
  device.Pump(0.3);
  EXPECT_EQ(FirstLoudFrame(device.Output(), 0.25f), 2400);
  EXPECT_GT(Peak(device.Output(), 7199, 7200), 0.25f);
  EXPECT_EQ(Peak(device.Output(), 7200, 14400), 0.0f);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.TimeSamples(), 0);
}

TEST_F(MixerTest, PlayDelayedStartsAfterTheDelay) {
  AudioVoice voice;
  voice.SetClip(Constant(0.5f, RATE, RATE));
  device.PumpFrames(1000);
  voice.PlayDelayed(0.25);
  device.Pump(0.5);
  // The delay counts from the clock's current frame, 1000, without rounding to a block: 0.25 s
  // adds 12000 frames.
  EXPECT_EQ(FirstLoudFrame(device.Output(), 0.25f), 1000 + 12000);
}

TEST_F(MixerTest, PitchScalesThePositionAndTheHeardFrequency) {
  AudioVoice voice;
  voice.SetClip(Tone(1000.0, 44100, 4.0));
  voice.SetPitch(0.6f);
  voice.Play();
  device.Pump(1.0);
  // One second at pitch 0.6 uses up 0.6 s of the clip, or 26460 samples, and lowers 1000 Hz to 600
  // Hz.
  EXPECT_NEAR(voice.Time(), 0.6, 1e-4);
  EXPECT_NEAR(voice.TimeSamples(), 0.6 * 44100, 1.0);
  EXPECT_NEAR(Frequency(device.Output(), RATE, 0, RATE), 600.0, 2.0);

  voice.SetPitch(1.0f);
  device.Pump(1.0);
  EXPECT_NEAR(voice.Time(), 1.6, 1e-3);
  // The measurement starts one block after the pitch change to leave out the switch itself.
  EXPECT_NEAR(Frequency(device.Output(), RATE, std::size_t(RATE) + BLOCK, 2 * RATE), 1000.0, 2.0);
}

TEST_F(MixerTest, ListenerPauseFreezesPositionsWhileTheClockRuns) {
  AudioVoice music, ui, scheduled;
  music.SetClip(Tone(440, RATE, 3.0));
  ui.SetClip(Tone(440, RATE, 3.0));
  ui.SetIgnoreListenerPause(true);
  scheduled.SetClip(Click(RATE, RATE));
  device.CaptureSource(music);
  device.CaptureSource(ui);
  device.CaptureSource(scheduled);
  music.Play();
  ui.Play();
  device.Pump(0.5);

  AudioListener::SetPause(true);
  // Frame 36000 on the clock, while the pause covers frames 24000 to 48000.
  scheduled.PlayScheduled(0.75);  // falls inside the pause
  const int frozen = music.TimeSamples();
  const double dsp = AudioSettings::DspTime();
  device.Pump(0.5);
  EXPECT_TRUE(AudioListener::Pause());
  EXPECT_NEAR(AudioSettings::DspTime() - dsp, 0.5, 1e-9);
  EXPECT_EQ(music.TimeSamples(), frozen);
  // A listener pause leaves IsPlaying true, unlike pausing the voice itself.
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_NEAR(ui.Time(), 1.0, 1e-3);
  EXPECT_EQ(scheduled.TimeSamples(), 0);
  // Silent from the first paused block on; the source that ignores the pause is still heard.
  const std::size_t pausedFrom = std::size_t(RATE / 2) + BLOCK;
  EXPECT_EQ(Peak(device.Source(music), pausedFrom, RATE), 0.0f);
  EXPECT_GT(Peak(device.Source(ui), pausedFrom, RATE), 0.4f);
  // FirstLoudFrame gives -1 when no frame is loud enough, so the overdue start stayed silent
  // throughout the pause.
  EXPECT_EQ(FirstLoudFrame(device.Source(scheduled)), -1);

  AudioListener::SetPause(false);
  const std::int64_t resumedAt = mixer.FramesMixed();
  device.Pump(0.5);
  EXPECT_NEAR(music.TimeSamples(), frozen + RATE / 2, BLOCK);
  // The start that fell in the pause begins on the first unpaused block.
  EXPECT_EQ(FirstLoudFrame(device.Source(scheduled)), resumedAt);
}

TEST_F(MixerTest, SourcePauseAndUnPauseKeepThePosition) {
  AudioVoice voice;
  voice.SetClip(Tone(440, RATE, 3.0));
  voice.Play();
  device.Pump(0.5);
  voice.Pause();
  EXPECT_FALSE(voice.IsPlaying());
  // Read straight after Pause, before another block is mixed; the position must not creep on from
  // here.
  const int at = voice.TimeSamples();
  device.Pump(0.5);
  EXPECT_EQ(voice.TimeSamples(), at);
  voice.UnPause();
  device.Pump(0.25);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_NEAR(voice.TimeSamples(), at + RATE / 4, BLOCK);
}

TEST_F(MixerTest, VolumeChangesReachTheOutputWithinOneBlock) {
  AudioVoice voice;
  voice.SetClip(Constant(1.0f, RATE, RATE));
  voice.SetLoop(true);
  voice.Play();
  device.PumpFrames(BLOCK);
  voice.SetVolume(0.25f);
  device.PumpFrames(2 * BLOCK);
  // This refers to the device's own capture, so the frames pumped further down can be read through
  // it too.
  const auto& out = device.Output();
  EXPECT_FLOAT_EQ(out[2 * (BLOCK - 1)], 1.0f);
  EXPECT_NEAR(out[2 * (2 * BLOCK - 1)], 0.25f, 1e-6);  // the block after the change ends there
  EXPECT_NEAR(out[2 * (3 * BLOCK - 1)], 0.25f, 1e-6);
  voice.SetMute(true);
  device.PumpFrames(2 * BLOCK);
  EXPECT_NEAR(out[2 * (5 * BLOCK - 1)], 0.0f, 1e-6);
}

TEST_F(MixerTest, GroupParameterInDecibelsScalesTheGroup) {
  AudioMixerGroup* music = mixer.AddGroup("Music");
  AudioMixerGroup* drums = mixer.AddGroup("Drums", music);
  ASSERT_TRUE(music && drums);
  EXPECT_EQ(mixer.AddGroup("Music"), nullptr);
  EXPECT_TRUE(mixer.ExposeParameter("MusicVolume", music));
  EXPECT_TRUE(mixer.ExposeParameter("DrumsVolume", drums));
  EXPECT_FALSE(mixer.ExposeParameter("MusicVolume", drums));
  device.CaptureGroup(music);
  device.CaptureGroup(drums);
  AudioVoice voice;
  voice.SetClip(Constant(0.8f, RATE, RATE));
  voice.SetOutputAudioMixerGroup(drums);
  voice.Play();
  device.PumpFrames(BLOCK);

  // A level of -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5, which turns the constant 0.8
  // into 0.4 at the music group. The drums capture keeps 0.8, as it comes before the parent's
  // volume.
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
  float value = 0;
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, -6.0206f);
  device.PumpFrames(2 * BLOCK);
  const std::size_t last = 3 * BLOCK - 1;
  EXPECT_NEAR(device.Group(drums)[2 * last], 0.8f, 1e-5);
  EXPECT_NEAR(device.Group(music)[2 * last], 0.4f, 1e-4);  // the child goes through its parent
  EXPECT_NEAR(device.Output()[2 * last], 0.4f, 1e-4);

  EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 0));
  EXPECT_FALSE(mixer.GetFloat("NoSuchVolume", value));
  EXPECT_FALSE(mixer.ClearFloat("NoSuchVolume"));
}

TEST_F(MixerTest, SnapshotsTransitionOverTimeAndHeldParametersStay) {
  AudioMixerGroup* music = mixer.AddGroup("Music");
  AudioMixerGroup* effects = mixer.AddGroup("Effects");
  mixer.ExposeParameter("MusicVolume", music);
  mixer.ExposeParameter("EffectVolume", effects);
  AudioMixerSnapshot* quiet = mixer.AddSnapshot("Quiet", {{"MusicVolume", -20.0f}, {"EffectVolume", -20.0f}});
  // A value for a parameter that was never exposed does not stop the snapshot from being created.
  AudioMixerSnapshot* loud = mixer.AddSnapshot("Loud", {{"MusicVolume", 0.0f}, {"Unknown", 3.0f}});
  ASSERT_TRUE(quiet && loud);
  EXPECT_EQ(mixer.FindSnapshot("Quiet"), quiet);

  mixer.SetFloat("EffectVolume", -3.0f);
  quiet->TransitionTo(1.0f);
  device.Pump(0.5);
  float value = 0;
  mixer.GetFloat("MusicVolume", value);
  // The blend is linear in decibels: halfway from 0 to -20 is -10. One block moves it by about
  // 0.21 dB, which the tolerance covers.
  EXPECT_NEAR(value, -10.0f, 0.3f);
  device.Pump(0.6);
  mixer.GetFloat("MusicVolume", value);
  EXPECT_FLOAT_EQ(value, -20.0f);
  mixer.GetFloat("EffectVolume", value);
  EXPECT_FLOAT_EQ(value, -3.0f);  // held by SetFloat
  mixer.ClearFloat("EffectVolume");
  device.PumpFrames(BLOCK);
  mixer.GetFloat("EffectVolume", value);
  EXPECT_FLOAT_EQ(value, -20.0f);  // back under the snapshot

  // Weighted blend: 3 parts Loud to 1 part Quiet.
  mixer.TransitionToSnapshots({loud, quiet}, {3.0f, 1.0f}, 0.0f);
  device.PumpFrames(BLOCK);
  mixer.GetFloat("MusicVolume", value);
  // The weights are normalized: (3 * 0 + 1 * -20) / 4 = -5.
  EXPECT_FLOAT_EQ(value, -5.0f);
  mixer.GetFloat("EffectVolume", value);
  EXPECT_FLOAT_EQ(value, -20.0f);  // only Quiet names it
}

TEST_F(MixerTest, StopRewindsAndEndOfClipStops) {
  AudioVoice voice;
  voice.SetClip(Tone(440, RATE, 1.0));
  voice.Play();
  device.Pump(0.25);
  EXPECT_GT(voice.TimeSamples(), 0);
  voice.Stop();
  EXPECT_EQ(voice.TimeSamples(), 0);
  EXPECT_FALSE(voice.IsPlaying());
  // Blocks mixed after Stop must not bring back the old position.
  device.Pump(0.25);
  EXPECT_EQ(voice.TimeSamples(), 0);

  voice.Play();
  device.Pump(1.1);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.TimeSamples(), 0);
}

TEST_F(MixerTest, LoopingWrapsThePosition) {
  AudioVoice voice;
  voice.SetClip(Tone(440, RATE, 1.0));
  voice.SetLoop(true);
  voice.Play();
  // The one-second clip runs through twice, and 0.25 s remain.
  device.Pump(2.25);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_NEAR(voice.Time(), 0.25, 1e-3);
}

TEST_F(MixerTest, PositionSetWhileStoppedOrPlaying) {
  AudioVoice voice;
  voice.SetClip(Tone(440, RATE, 2.0));
  voice.SetTime(0.5);
  EXPECT_NEAR(voice.Time(), 0.5, 1e-9);
  // Play starts from the position set while stopped instead of rewinding.
  voice.Play();
  device.Pump(0.25);
  EXPECT_NEAR(voice.Time(), 0.75, 1e-3);
  voice.SetTimeSamples(RATE / 10);
  EXPECT_EQ(voice.TimeSamples(), RATE / 10);  // read back before the mixer has run
  device.Pump(0.1);
  EXPECT_NEAR(voice.Time(), 0.2, 1e-2);
}

TEST_F(MixerTest, PlayOneShotOverlapsAndKeepsTheClip) {
  AudioVoice voice;
  auto loop = Constant(0.25f, RATE, RATE);
  voice.SetClip(loop);
  voice.SetLoop(true);
  voice.Play();
  device.PumpFrames(BLOCK);
  voice.PlayOneShot(Constant(0.5f, RATE, BLOCK * 2));
  voice.PlayOneShot(Constant(0.125f, RATE, BLOCK));
  EXPECT_EQ(voice.Clip(), loop);
  device.PumpFrames(4 * BLOCK);
  const auto& out = device.Output();
  // The second block holds all three sounds: 0.25 + 0.5 + 0.125 = 0.875. The short one-shot is
  // over by the third block, leaving 0.75, and the fifth has only the loop.
  EXPECT_NEAR(out[2 * (BLOCK + 10)], 0.875f, 1e-6);
  EXPECT_NEAR(out[2 * (2 * BLOCK + 10)], 0.75f, 1e-6);
  EXPECT_NEAR(out[2 * (4 * BLOCK + 10)], 0.25f, 1e-6);
  EXPECT_TRUE(voice.IsPlaying());

  voice.PlayOneShot(Constant(0.5f, RATE, RATE));
  device.PumpFrames(BLOCK);
  voice.Stop();  // stops the one-shots too
  device.PumpFrames(BLOCK);
  EXPECT_EQ(out[out.size() - 2], 0.0f);
}

TEST_F(MixerTest, NullDeviceMixesTheWholeFramesDueByTheSimulatedClock) {
  for (int frame = 0; frame < 59; ++frame) device.Pump(1.0 / 60.0);
  EXPECT_EQ(mixer.FramesMixed(), 47200);  // 59 frames of 800
  device.Pump(1.0 / 60.0);
  EXPECT_EQ(mixer.FramesMixed(), RATE);
  AudioMixer other{44100};
  NullAudioDevice odd;
  odd.Open(other, {44100, 512});
  for (int frame = 0; frame < 3; ++frame) odd.Pump(1.0 / 60.0);
  // A half frame pumped below yields nothing by itself, but it is kept, so the second half
  // completes frame 2206.
  EXPECT_EQ(other.FramesMixed(), 2205);  // 735 a frame, no fraction lost or gained
  odd.Pump(0.5 / 44100);
  EXPECT_EQ(other.FramesMixed(), 2205);
  odd.Pump(0.5 / 44100);
  EXPECT_EQ(other.FramesMixed(), 2206);
}

TEST_F(MixerTest, ClipsOutliveTheirOwnersWhileTheyPlay) {
  AudioVoice voice;
  // A weak pointer watches the clip without keeping it alive, so it shows exactly when the last
  // owner lets go.
  std::weak_ptr<AudioClip> shot;
  {
    auto clip = Constant(0.25f, RATE, 3 * BLOCK);
    shot = clip;
    voice.PlayOneShot(clip);  // the caller lets go at once
  }
  device.PumpFrames(BLOCK);
  // Only one of the clip's three blocks has been played, so collecting now must leave it alone.
  mixer.CollectClips();
  EXPECT_FALSE(shot.expired());
  device.PumpFrames(BLOCK);
  EXPECT_NEAR(device.Output()[2 * (BLOCK + 10)], 0.25f, 1e-6);
  device.PumpFrames(2 * BLOCK);
  mixer.CollectClips();
  EXPECT_TRUE(shot.expired());  // released on the main thread once no voice plays it
}

}  // namespace
}  // namespace Engine
