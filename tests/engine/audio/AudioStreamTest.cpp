// Frames made in code on their way to the mixer: the ring on its own and across two threads,
// and a stream played on a source, with the source's volume, group and pauses.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "AudioTestClips.h"
#include "engine/AudioListener.h"
#include "engine/AudioMixer.h"
#include "engine/AudioStream.h"
#include "engine/AudioVoice.h"
#include "null/NullAudioDevice.h"

namespace Engine {
namespace {

using namespace AudioTest;

constexpr int RATE = 48000;
constexpr int BLOCK = 512;
constexpr float STEP = 1e-5f;  // numbered frames stay well inside full scale

// Frame n holds n × STEP on the left and its negation on the right, so that order, pairing and
// gaps read straight back.
std::vector<float> Numbered(std::int64_t from, int frames) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(float(from + i) * STEP);
    out.push_back(-float(from + i) * STEP);
  }
  return out;
}

TEST(AudioStream, FramesComeOutInOrderAcrossTheWrap) {
  AudioStream stream(100);
  std::int64_t written = 0, read = 0, starved = 0;
  std::vector<float> out(200, 7.0f);
  // Chunk sizes that do not divide the capacity, so that both ends cross the wrap many times.
  for (int round = 0; round < 60; ++round) {
    const int want = 23 + round % 41;
    written += stream.Write(Numbered(written, want).data(), want);
    EXPECT_EQ(stream.Space() + stream.Buffered(), stream.Capacity());
    const int ask = 17 + round % 29;
    const int got = stream.Read(out.data(), ask);
    starved += ask - got;
    for (int i = 0; i < got; ++i, ++read) {
      ASSERT_FLOAT_EQ(out[std::size_t(2 * i)], float(read) * STEP) << "round " << round;
      ASSERT_FLOAT_EQ(out[std::size_t(2 * i + 1)], -float(read) * STEP);
    }
  }
  EXPECT_EQ(stream.FramesRead(), read);
  EXPECT_EQ(stream.StarvedFrames(), starved);

  // A full ring takes nothing more; an empty one gives nothing and counts what was wanted.
  written += stream.Write(Numbered(written, 200).data(), 200);
  EXPECT_EQ(stream.Space(), 0);
  EXPECT_EQ(stream.Write(Numbered(written, 1).data(), 1), 0);
  EXPECT_EQ(stream.Read(out.data(), 100), 100);
  std::fill(out.begin(), out.end(), 7.0f);
  EXPECT_EQ(stream.Read(out.data(), 30), 0);
  EXPECT_EQ(stream.StarvedFrames(), starved + 30);
  EXPECT_EQ(out[0], 7.0f);
}

TEST(AudioStream, AReaderThreadGetsEveryFrameTheWriterWrote) {
  constexpr std::int64_t TOTAL = 300000;
  AudioStream stream(1000);
  std::thread writer([&] {
    std::int64_t written = 0;
    while (written < TOTAL) {
      const int n = int(std::min<std::int64_t>(61, TOTAL - written));
      written += stream.Write(Numbered(written, n).data(), n);
      if (stream.Space() < 61) std::this_thread::yield();
    }
  });
  std::vector<float> out(2 * 128);
  std::int64_t read = 0;
  int wrong = 0;
  while (read < TOTAL) {
    const int got = stream.Read(out.data(), 128);
    for (int i = 0; i < got; ++i, ++read) {
      if (out[std::size_t(2 * i)] != float(read) * STEP || out[std::size_t(2 * i + 1)] != -float(read) * STEP) ++wrong;
    }
    if (got == 0) std::this_thread::yield();
  }
  writer.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(stream.Buffered(), 0);
}

class StreamOnMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device.Open(mixer, {RATE, BLOCK});
    device.CaptureOutput(true);
  }
  // Writes numbered frames on from what the stream has had so far.
  void Feed(int frames) { fed += stream->Write(Numbered(fed, frames).data(), frames); }

  AudioMixer mixer{RATE};
  NullAudioDevice device;
  std::shared_ptr<AudioStream> stream = std::make_shared<AudioStream>(RATE);
  std::int64_t fed = 0;
};

TEST_F(StreamOnMixerTest, PlaysThroughTheSourceItsGroupAndThePause) {
  AudioMixerGroup* music = mixer.AddGroup("Music");
  mixer.ExposeParameter("MusicVolume", music);
  mixer.SetFloat("MusicVolume", -6.0206f);  // a half
  AudioVoice voice;
  voice.SetVolume(0.5f);
  voice.SetOutputAudioMixerGroup(music);
  device.CaptureSource(voice);
  device.CaptureGroup(music);
  device.PumpFrames(BLOCK);  // the group has settled at its volume

  Feed(RATE / 2);
  voice.PlayStream(stream);
  device.PumpFrames(1000);
  const std::vector<float>& source = device.Source(voice);
  const std::vector<float>& group = device.Group(music);
  ASSERT_EQ(source.size(), std::size_t(2 * (BLOCK + 1000)));
  for (int frame : {BLOCK, BLOCK + 1, BLOCK + 999}) {
    const float n = float(frame - BLOCK) * STEP;
    EXPECT_FLOAT_EQ(source[std::size_t(2 * frame)], 0.5f * n) << frame;
    EXPECT_FLOAT_EQ(source[std::size_t(2 * frame + 1)], -0.5f * n) << frame;
    EXPECT_NEAR(group[std::size_t(2 * frame)], 0.25f * n, 1e-9f) << frame;
  }
  EXPECT_EQ(stream->FramesRead(), 1000);
  // Positions belong to clips: the source reads as stopped.
  EXPECT_FALSE(voice.IsPlaying());

  // Paused, the stream is not read: it goes on afterwards from the frame it had reached.
  AudioListener::SetPause(true);
  device.PumpFrames(3000);
  EXPECT_EQ(stream->FramesRead(), 1000);
  EXPECT_EQ(Peak(device.Source(voice), BLOCK + 1000, BLOCK + 4000), 0.0f);
  AudioListener::SetPause(false);
  device.PumpFrames(10);
  EXPECT_FLOAT_EQ(source[std::size_t(2 * (BLOCK + 4000))], 0.5f * 1000 * STEP);
  voice.Pause();
  device.PumpFrames(BLOCK);
  EXPECT_EQ(stream->FramesRead(), 1010);
  voice.UnPause();

  // Run dry, it is silent and counts the gap; written again, it goes on.
  device.PumpFrames(RATE / 2 - 1010 + 100);
  EXPECT_EQ(stream->StarvedFrames(), 100);
  EXPECT_EQ(source[source.size() - 2], 0.0f);
  Feed(50);
  device.PumpFrames(1);
  EXPECT_FLOAT_EQ(source[source.size() - 2], 0.5f * float(RATE / 2) * STEP);
}

TEST_F(StreamOnMixerTest, StopOrAClipEndsItAndTheMixerLetsGoOfIt) {
  AudioVoice voice;
  Feed(RATE / 2);
  voice.PlayStream(stream);
  std::weak_ptr<AudioStream> watch = stream;
  AudioStream* raw = stream.get();
  stream.reset();  // the mixer keeps it while it plays
  device.PumpFrames(1000);
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(raw->FramesRead(), 1000);

  // A clip's play takes the source over.
  voice.SetClip(Constant(0.25f, RATE, RATE));
  voice.Play();
  device.PumpFrames(1000);
  EXPECT_EQ(raw->FramesRead(), 1000);
  EXPECT_FLOAT_EQ(device.Output()[device.Output().size() - 2], 0.25f);
  mixer.CollectClips();
  EXPECT_TRUE(watch.expired());

  // Stop ends a stream too.
  stream = std::make_shared<AudioStream>(RATE);
  fed = 0;
  Feed(RATE / 2);
  voice.PlayStream(stream);
  device.PumpFrames(100);
  voice.Stop();
  device.PumpFrames(1000);
  EXPECT_EQ(stream->FramesRead(), 100);
  EXPECT_EQ(Peak(device.Output(), device.Output().size() / 2 - 1000, device.Output().size() / 2), 0.0f);
}

}  // namespace
}  // namespace Engine
