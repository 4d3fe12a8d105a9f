// Positions read on the modelled device clock: late, jittered callbacks and a clock that runs
// off the nominal rate give reads that never step back and stay well inside one buffer; a
// device that stops calling back does not let the read run away.
#include <gtest/gtest.h>

#include <random>

#include "AudioTestClips.h"
#include "engine/AudioMixer.h"
#include "engine/AudioVoice.h"

namespace Engine {
namespace {

double fakeNow = 0;
double FakeClock() { return fakeNow; }

class ClockModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeNow = 0;
    mixer.SetClock(&FakeClock);
    voice.SetClip(AudioTest::Constant(0.0f, 48000, 48000 * 30));
    voice.Play();
  }
  // One callback of `block` frames at the current fake time.
  void Callback() {
    mixer.Render(out.data(), BLOCK, fakeNow);
    ++callbacks;
  }
  static constexpr int BLOCK = 1024;
  AudioMixer mixer{48000};
  AudioVoice voice{&mixer};
  std::vector<float> out = std::vector<float>(BLOCK * 2);
  std::int64_t callbacks = 0;
};

TEST_F(ClockModelTest, JitteredLateCallbacksGiveSmoothMonotonicReads) {
  const double deviceRate = 48000 * (1 + 100e-6);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> late(0, 0.004);
  double nextCallback = 0;
  double previous = 0, worst = 0;
  int backwards = 0;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    const double frameTime = frame / 60.0;
    while (nextCallback <= frameTime) {
      fakeNow = nextCallback;
      Callback();
      nextCallback = std::max(nextCallback, double(callbacks * BLOCK) / deviceRate + late(random));
    }
    fakeNow = frameTime;
    const double read = voice.Time();
    if (read < previous) ++backwards;
    previous = read;
    // The first callback starts the clip at the first frame; after a second of stamps the
    // model has the device's rate and offset.
    if (frameTime > 1.0) worst = std::max(worst, std::abs(read - frameTime * deviceRate / 48000));
  }
  EXPECT_EQ(backwards, 0);
  EXPECT_LT(worst, 0.001);  // a 1024-frame buffer alone would be 21 ms
}

TEST_F(ClockModelTest, StalledDeviceHoldsTheReadAndRecovers) {
  for (int i = 0; i < 100; ++i) {
    fakeNow = double(i * BLOCK) / 48000;
    Callback();
  }
  fakeNow += 0.01;
  const double beforeStall = voice.Time();
  fakeNow += 1.0;  // no callbacks for a second
  const double held = voice.Time();
  EXPECT_GE(held, beforeStall);
  EXPECT_LE(held, double(100 * BLOCK) / 48000 + 0.05 + 1e-9);
  // The device comes back where it left off: the model starts over, the read never falls back.
  const double resumedAt = fakeNow;
  double previous = held;
  for (int i = 0; i < 200; ++i) {
    fakeNow = resumedAt + double(i * BLOCK) / 48000;
    Callback();
    fakeNow += 0.005;
    const double read = voice.Time();
    EXPECT_GE(read, previous);
    previous = read;
  }
  const double expected = double((100 + 199) * BLOCK) / 48000 + 0.005;
  EXPECT_NEAR(previous, expected, 0.002);
}

}  // namespace
}  // namespace Engine
