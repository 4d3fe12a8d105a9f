// The low-latency sound bridge on the desktop's sound pool: sounds played by name and by the
// caller's number, reloaded, unloaded, and the warnings for what is not loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/NativeAudioAndroid.h"
#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/Log.h"
#include "null/NullAudioDevice.h"
#include "support/Harness.h"

namespace Zorvan::Audio {
namespace {

using Engine::LogLevel;

class NativeAudioAndroidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetEcho(false);
    device = static_cast<Engine::NullAudioDevice*>(Engine::AudioOutput::Of(h.Runtime()).Device());
    ASSERT_NE(device, nullptr);
    device->CaptureOutput(true);
    WriteSound("Audio/Sounds/Pluck", 0.25f);
    WriteSound("Audio/Sounds/Strum", 0.5f);
  }
  void TearDown() override { Engine::Log::SetEcho(true); }

  // A short sound whose every frame holds `value`, so that what is heard names it.
  void WriteSound(const std::string& path, float value) {
    h.Assets().Write(path + ".wav", "");
    auto clip = Engine::AudioClip::Create("sound", 1, 48000, std::vector<float>(2400, value));
    ASSERT_TRUE(clip->SaveWav(h.Assets().File(path + ".wav")));
  }
  // The loudest value put out in the frame after `play`, once the sound before it has ended.
  template <class Play>
  float Heard(Play play) {
    h.Step(6);
    device->ClearCaptures();
    play();
    h.Step();
    float peak = 0;
    for (float v : device->Output()) peak = std::max(peak, std::abs(v));
    return peak;
  }

  Support::Harness h;
  Engine::NullAudioDevice* device = nullptr;
  Engine::LogCapture log;
  NativeAudioAndroid native;
};

TEST_F(NativeAudioAndroidTest, PlaysByNameAndNumberThenTheReloadedSoundAndNothingAfterUnloadingAll) {
  native.LoadSound(1, "Audio/Sounds/Pluck");
  native.LoadSound(2, "Audio/Sounds/Strum");
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound("Audio/Sounds/Pluck", 1.0f); }), 0.25f);
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound(1, 1.0f); }), 0.25f);
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound("Audio/Sounds/Strum", 0.5f); }), 0.25f);
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound(2, 1.0f); }), 0.5f);

  // The file changed on disk: reloaded, the new sound answers to its name and its number.
  WriteSound("Audio/Sounds/Pluck", 0.75f);
  EXPECT_NE(native.ReLoadSound("Audio/Sounds/Pluck"), 0);
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound("Audio/Sounds/Pluck", 1.0f); }), 0.75f);
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound(1, 1.0f); }), 0.75f);
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound(2, 1.0f); }), 0.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);

  native.UnLoadAllSounds();
  EXPECT_EQ(Heard([&] { native.PlaySound(1, 1.0f); }), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound number is not loaded: 1"));
  EXPECT_EQ(Heard([&] { native.PlaySound("Audio/Sounds/Strum", 1.0f); }), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound is not loaded: Audio/Sounds/Strum"));

  // Both maps were emptied: the same name and number load again.
  native.LoadSound(1, "Audio/Sounds/Pluck");
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound(1, 1.0f); }), 0.75f);
}

TEST_F(NativeAudioAndroidTest, ATakenNameOrNumberIsRefusedAndAFailedReloadForgetsTheSound) {
  native.LoadSound(1, "Audio/Sounds/Pluck");
  native.LoadSound(1, "Audio/Sounds/Strum");
  native.LoadSound(2, "Audio/Sounds/Pluck");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound number is already in use: 1"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound is already loaded: Audio/Sounds/Pluck"));
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound(1, 1.0f); }), 0.25f);
  EXPECT_EQ(Heard([&] { native.PlaySound(2, 1.0f); }), 0.0f);
  EXPECT_EQ(Heard([&] { native.PlaySound("Audio/Sounds/Strum", 1.0f); }), 0.0f);

  // A sound never loaded is loaded by a reload, under its name.
  EXPECT_NE(native.ReLoadSound("Audio/Sounds/Strum"), 0);
  EXPECT_FLOAT_EQ(Heard([&] { native.PlaySound("Audio/Sounds/Strum", 1.0f); }), 0.5f);

  // Its file gone, a reload leaves neither the name nor the number pointing at a freed sound.
  std::filesystem::remove(h.Assets().File("Audio/Sounds/Pluck.wav"));
  log.Clear();
  EXPECT_EQ(native.ReLoadSound("Audio/Sounds/Pluck"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load sound: Audio/Sounds/Pluck"));
  EXPECT_EQ(Heard([&] { native.PlaySound(1, 1.0f); }), 0.0f);
  EXPECT_EQ(Heard([&] { native.PlaySound("Audio/Sounds/Pluck", 1.0f); }), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "is not loaded"), 2);
}

}  // namespace
}  // namespace Zorvan::Audio
