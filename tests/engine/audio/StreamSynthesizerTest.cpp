// The soundfont synthesizer and its sequencer rendered block by block: the notes where the file
// puts them, the same samples however the blocks fall, and refusals of what cannot be played.
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestClips.h"
#include "engine/AudioStream.h"
#include "engine/MidiSequencer.h"
#include "engine/MidiSynth.h"
#include "engine/StreamSynthesizer.h"
#include "support/MidiWriter.h"

namespace Engine {
namespace {

constexpr int RATE = 48000;

// 120 beats a minute at 480 ticks a beat: one guitar note from 0.5 s to 1 s.
std::vector<std::uint8_t> NoteAtHalfASecond() {
  TestSupport::MidiWriter writer;
  writer.AddTrack().Tempo(0, 500000).Raw(0, {0xC0, 25}).Note(480, 480, 64);
  return writer.Bytes();
}

// Reads `frames` from the stream as a mixer would, in blocks, feeding it in between.
std::vector<float> Stream(StreamSynthesizer& synthesizer, AudioStream& stream, int frames, int readBlock) {
  std::vector<float> out(std::size_t(frames) * 2);
  int done = 0;
  while (done < frames) {
    synthesizer.Fill(stream, 1 << 30);
    done += stream.Read(out.data() + std::size_t(done) * 2, std::min(readBlock, frames - done));
  }
  return out;
}

TEST(StreamSynthesizer, SequencedNoteSoundsOnTimeAndStreamsAsItRendersOffline) {
  StreamSynthesizer synthesizer(RATE, 256, 40);
  ASSERT_TRUE(synthesizer.IsReady()) << synthesizer.Error();
  MidiSequencer sequencer(synthesizer);
  ASSERT_TRUE(sequencer.LoadMidi(NoteAtHalfASecond()));
  EXPECT_TRUE(sequencer.IsPlaying());
  AudioStream stream(3000);
  const std::vector<float> streamed = Stream(synthesizer, stream, RATE * 3 / 2, 333);

  // Silence until the note, which a 64-sample control block may delay, then the guitar.
  EXPECT_LT(AudioTest::Peak(streamed, 0, RATE / 2), 1e-6f);
  EXPECT_GT(AudioTest::Peak(streamed, RATE / 2, RATE / 2 + 64 + 480), 0.01f);
  EXPECT_GT(AudioTest::Peak(streamed, RATE * 6 / 10, RATE * 9 / 10), 0.01f);
  EXPECT_FALSE(sequencer.IsPlaying());  // its last event was at 1 s

  // Blocks of another size, read in others, give the very same samples.
  const auto offline = MidiSynth::Render(NoteAtHalfASecond(), RATE);
  ASSERT_TRUE(offline.has_value());
  ASSERT_GE(offline->size(), streamed.size());
  EXPECT_TRUE(std::equal(streamed.begin(), streamed.end(), offline->begin()));

  // Stopped, the note is cut at once (its release would still be at -40 dB after 10 ms), and
  // what is left of the room's echo is below -60 dB.
  ASSERT_TRUE(sequencer.LoadMidi(NoteAtHalfASecond()));
  std::vector<float> block(RATE * 2);
  ASSERT_TRUE(synthesizer.Render(block.data(), RATE * 7 / 10));
  sequencer.Stop();
  EXPECT_FALSE(sequencer.IsPlaying());
  ASSERT_TRUE(synthesizer.Render(block.data(), RATE / 10));
  EXPECT_LT(AudioTest::Peak(block, RATE / 100, RATE / 10), 1e-3f);
}

TEST(StreamSynthesizer, WhatCannotPlayIsRefusedWithItsReason) {
  struct Case {
    int rate;
    const char* soundfont;
    const char* error;
  };
  for (const Case& c : {Case{RATE, "/nonexistent.sf2", "cannot load soundfont /nonexistent.sf2"},
                        Case{1000, StreamSynthesizer::DEFAULT_SOUNDFONT, "unsupported sample rate 1000"}}) {
    StreamSynthesizer synthesizer(c.rate, -1, 40, c.soundfont);
    EXPECT_FALSE(synthesizer.IsReady());
    EXPECT_EQ(synthesizer.Error(), c.error);
    float frame[2];
    EXPECT_FALSE(synthesizer.Render(frame, 1));
    MidiSequencer sequencer(synthesizer);
    EXPECT_FALSE(sequencer.LoadMidi(NoteAtHalfASecond()));
  }

  StreamSynthesizer synthesizer(RATE, -1, 40);
  EXPECT_EQ(synthesizer.BufferSize(), StreamSynthesizer::DEFAULT_BUFFER_SIZE);
  MidiSequencer sequencer(synthesizer);
  for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'M', 'T', 'h', 'd'},
                                                 std::vector<std::uint8_t>(64, 0x90)}) {
    EXPECT_FALSE(sequencer.LoadMidi(bytes));
    EXPECT_FALSE(sequencer.IsPlaying());
  }
}

}  // namespace
}  // namespace Engine
