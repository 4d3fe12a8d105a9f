// MIDI rendering through the packaged soundfont: audible, repeatable, and refusing bad input.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "AudioTestClips.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/AudioVoice.h"
#include "engine/MidiSynth.h"
#include "null/NullAudioDevice.h"

namespace Engine {
namespace {

// A format-0 file: 480 ticks a beat, 120 bpm, one A4 held for one beat.
std::vector<std::uint8_t> OneNote() {
  const std::vector<std::uint8_t> track = {
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 500 000 µs a beat
      0x00, 0xC0, 0x19,                          // a guitar programme
      0x00, 0x90, 69, 100,                       // note on
      0x83, 0x60, 69, 0,                         // 480 ticks later, running status, velocity 0 = off
      0x00, 0xFF, 0x2F, 0x00};
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                    'M', 'T', 'r', 'k', 0, 0, 0, std::uint8_t(track.size())};
  // Byte by byte: GCC 12 wrongly sees the range insert read past the track in optimised builds.
  for (const std::uint8_t byte : track) file.push_back(byte);
  return file;
}

TEST(MidiSynth, RendersTheNoteRepeatably) {
  auto first = MidiSynth::Render(OneNote(), 48000);
  ASSERT_TRUE(first.has_value());
  // Half a second of note, then the ringing tail.
  EXPECT_NEAR(double(first->size()) / 2 / 48000, 0.5 + MidiSynth::TAIL_SECONDS, 0.05);
  EXPECT_GT(AudioTest::Peak(*first, 2400, 24000), 0.01f);
  auto second = MidiSynth::Render(OneNote(), 48000);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(*first, *second);

  auto clip = MidiSynth::RenderClip(OneNote(), "Song", 44100);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "Song");
  EXPECT_EQ(clip->Frequency(), 44100);
  EXPECT_EQ(clip->Channels(), 2);
}

TEST(MidiSynth, RenderedFilePlaysThroughASource) {
  AudioMixer mixer;
  NullAudioDevice device;
  device.Open(mixer, {48000, 512});
  device.CaptureOutput(true);
  AudioVoice voice;
  voice.SetClip(MidiSynth::RenderClip(OneNote(), "Song"));
  ASSERT_NE(voice.Clip(), nullptr);
  voice.Play();
  device.Pump(0.5);
  EXPECT_GT(AudioTest::Peak(device.Output(), 2400, 24000), 0.01f);
  EXPECT_NEAR(voice.Time(), 0.5, 1e-3);
}

TEST(MidiSynth, BadInputIsReportedNotRendered) {
  LogCapture log;
  EXPECT_FALSE(MidiSynth::Render({'n', 'o', 'p', 'e'}).has_value());
  EXPECT_FALSE(MidiSynth::Render({}).has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot render MIDI: not a MIDI file"));
  EXPECT_FALSE(MidiSynth::Render(OneNote(), 48000, "/nonexistent.sf2").has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot render MIDI: cannot load soundfont /nonexistent.sf2"));
  EXPECT_FALSE(MidiSynth::RenderToWav({}, "/nonexistent/x.wav"));
}

}  // namespace
}  // namespace Engine
