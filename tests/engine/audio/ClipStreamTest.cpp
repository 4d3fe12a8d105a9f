// Streamed clips: a long clip played from its file sounds exactly like the same clip decoded
// whole, through starts, seeks, pitch changes and loops, headless (decoded in the render) and
// with the streaming thread filling ahead of a device thread.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioVoice.h"
#include "null/NullAudioDevice.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr int OUTPUT_RATE = 48000;
constexpr int BLOCK = 512;
// Neither path can copy samples straight through: at pitch 1 one clip frame spans 48000 / 8000 = 6
// output frames.
constexpr int CLIP_RATE = 8000;
// Longer than the stream's ring, so that playing it through wraps the ring.
constexpr double CLIP_SECONDS = 20.0;

class StreamedClips : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's files, since
    // TearDown deletes the whole directory.
    dir = fs::temp_directory_path() / ("stream-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    backingFile = WriteSong("backing.wav", 330);
    guitarFile = WriteSong("guitar.wav", 550);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Mono 16-bit: a rising tone, so that every stretch of it differs from every other.
  std::string WriteSong(const std::string& name, double hertz) {
    const std::string path = (dir / name).string();
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = CLIP_RATE;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr);
    std::vector<float> samples(std::size_t(CLIP_SECONDS * CLIP_RATE));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double t = double(i) / CLIP_RATE;
      // The phase t × (1 + t / 40) gives a frequency of hertz × (1 + t / 20), so the 330 Hz song
      // ends at 660 Hz after 20 s. A read from the wrong place in the file therefore shows up as
      // different samples. At amplitude 0.5 the two songs together stay within full scale.
      samples[i] = 0.5f * float(std::sin(2 * 3.14159265358979 * hertz * t * (1 + t / 40)));
    }
    sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
    sf_close(file);
    return path;
  }

  using Script = std::function<void(int block, AudioVoice& backing, AudioVoice& guitar)>;

  // Plays both files through a headless mixer, the script acting before each block.
  std::vector<float> Play(bool streamed, int blocks, const Script& script,
                          std::int64_t* underruns = nullptr) {
    // Each run gets its own mixer and device, so both start from the same clock and the script's
    // block numbers mean the same moments in each. The voices are declared after the mixer they
    // point to, and so are destroyed before it.
    AudioMixer mixer(OUTPUT_RATE);
    NullAudioDevice device;
    device.Open(mixer, {OUTPUT_RATE, BLOCK});
    device.CaptureOutput(true);
    auto load = [&](const std::string& file) { return streamed ? AudioClip::Open(file) : AudioClip::LoadFile(file); };
    AudioVoice backing(&mixer), guitar(&mixer);
    backing.SetClip(load(backingFile));
    guitar.SetClip(load(guitarFile));
    // Without this check, a clip that Open had decoded whole would send both runs down the same
    // path, and comparing them would prove nothing.
    EXPECT_EQ(backing.Clip()->IsStreamed(), streamed);
    for (int b = 0; b < blocks; ++b) {
      script(b, backing, guitar);
      device.PumpFrames(BLOCK);
    }
    if (underruns) *underruns = mixer.ClipStreamUnderruns();
    return device.Output();
  }

  fs::path dir;
  std::string backingFile, guitarFile;
};

TEST_F(StreamedClips, PlayExactlyAsDecodedWholeHeadless) {
  // The song lasts 20 × 48000 / 512 = 1875 blocks. The 40 more cover the late start, which falls
  // in block 11, and leave some blocks after the end to compare.
  const int songBlocks = int(CLIP_SECONDS * OUTPUT_RATE / BLOCK) + 40;
  const struct {
    const char* what;
    int blocks;
    Script script;
  } cases[] = {
      {"both tracks scheduled on one frame, played to their end", songBlocks,
       [](int b, AudioVoice& backing, AudioVoice& guitar) {
         if (b == 3) {
           // 0.1234 s is frame 5923, which lies 291 frames into block 11, so the start is tested
           // inside a block and not on its edge.
           backing.PlayScheduled(0.1234);
           guitar.PlayScheduled(0.1234);
         }
       }},
      {"slow time and back, a seek ahead and one back while playing", 1200,
       [](int b, AudioVoice& backing, AudioVoice& guitar) {
         if (b == 0) {
           backing.Play();
           guitar.Play();
         }
         if (b == 100) backing.SetPitch(0.6f), guitar.SetPitch(0.6f);
         // By now backing has reached about 3 s: 100 blocks at full speed, then 300 at 0.6. The
         // seek jumps some 12 s ahead.
         if (b == 400) backing.SetTime(15.5);
         // Only backing returns to full speed. Guitar stays at 0.6 and steps back from about 4.9 s
         // to 3.25 s.
         if (b == 700) backing.SetPitch(1.0f), guitar.SetTime(3.25);
         // Backing is at about 19.6 s here, so this seek goes back over nearly the whole clip just
         // before it would end.
         if (b == 900) backing.SetTime(0.5);
       }},
      {"a loop over the clip's end, paused and resumed", 1000,
       [](int b, AudioVoice& backing, AudioVoice& guitar) {
         if (b == 0) {
           backing.SetLoop(true);
           // One second is 93.75 blocks, so the loop crosses the clip's end in block 93, well
           // before the pause at 300.
           backing.SetTime(CLIP_SECONDS - 1.0);
           backing.Play();
         }
         if (b == 150) guitar.Play();
         if (b == 300) backing.Pause();
         if (b == 320) backing.UnPause();
         if (b == 600) guitar.Stop();
         if (b == 650) guitar.Play();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting at -1 makes the check for 0 fail if Play never writes the count.
    std::int64_t underruns = -1;
    const std::vector<float> whole = Play(false, c.blocks, c.script);
    const std::vector<float> streamed = Play(true, c.blocks, c.script, &underruns);
    ASSERT_EQ(whole.size(), streamed.size());
    std::size_t differing = 0;
    // Samples are compared bit for bit with no tolerance. Counting the differences gives one
    // failure that shows their extent, not one for each sample.
    for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != streamed[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(underruns, 0);
  }
}

TEST_F(StreamedClips, ShortClipsAreDecodedWholeAndLongOnesStreamed) {
  const std::string shortFile = (dir / "short.wav").string();
  SF_INFO info{};
  info.channels = 1;
  info.samplerate = CLIP_RATE;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(shortFile.c_str(), SFM_WRITE, &info);
  // This is two seconds of sound: 16000 samples at 8000 Hz.
  std::vector<float> second(CLIP_RATE * 2, 0.25f);
  sf_writef_float(file, second.data(), sf_count_t(second.size()));
  // Closing completes the file, which has to happen before Open reads it below.
  sf_close(file);

  auto effect = AudioClip::Open(shortFile);
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->IsStreamed());
  EXPECT_NE(effect->Data(), nullptr);
  auto song = AudioClip::Open(backingFile);
  ASSERT_NE(song, nullptr);
  EXPECT_TRUE(song->IsStreamed());
  // A streamed clip has no whole sample array to point at, so code using Data() must allow for
  // null. Length and rate are still known.
  EXPECT_EQ(song->Data(), nullptr);
  EXPECT_EQ(song->Samples(), std::int64_t(CLIP_SECONDS * CLIP_RATE));
  EXPECT_EQ(song->Frequency(), CLIP_RATE);
  // What a streamed clip saves is what it would have decoded.
  const std::string saved = (dir / "saved.wav").string();
  ASSERT_TRUE(song->SaveWav(saved));
  auto back = AudioClip::LoadFile(saved);
  auto reference = AudioClip::LoadFile(backingFile);
  ASSERT_EQ(back->Samples(), reference->Samples());
  EXPECT_TRUE(std::equal(back->Data(), back->Data() + back->Samples(), reference->Data()));
}

// A device thread rendering in real time while the streaming thread decodes: the two tracks,
// scheduled together, come out as decoded whole, and a track started "now" waits for its first
// frames instead of playing a gap.
TEST_F(StreamedClips, TheStreamingThreadKeepsAheadOfARealTimeDevice) {
  constexpr int BLOCKS = 150;  // 1.6 s
  constexpr int IMMEDIATE_AT = 60;
  struct Heard {
    std::vector<float> pair, immediate;
    std::int64_t underruns = 0;
  };
  auto render = [&](bool streamed) {
    AudioMixer mixer(OUTPUT_RATE);
    auto load = [&](const std::string& f) { return streamed ? AudioClip::Open(f) : AudioClip::LoadFile(f); };
    AudioVoice backing(&mixer), guitar(&mixer), immediate(&mixer);
    backing.SetClip(load(backingFile));
    guitar.SetClip(load(guitarFile));
    immediate.SetClip(load(guitarFile));
    backing.PlayScheduled(0.25);
    guitar.PlayScheduled(0.25);
    Heard heard;
    std::vector<float> out(BLOCK * 2), tap(BLOCK * 2);
    float* tapBuffer = tap.data();
    const int tapSource = immediate.SourceId();
    // The tap records the immediate voice on its own, because the mixed output also holds the two
    // scheduled tracks.
    MixTaps taps;
    taps.sourceCount = 1;
    taps.sources = &tapSource;
    taps.sourceBuffers = &tapBuffer;
    auto next = std::chrono::steady_clock::now();
    for (int b = 0; b < BLOCKS; ++b) {
      if (b == IMMEDIATE_AT) immediate.Play();
      mixer.Render(out.data(), BLOCK, AudioMixer::SteadyNow(), &taps);
      heard.immediate.insert(heard.immediate.end(), tap.begin(), tap.end());
      // The pair is compared only up to the block where the third voice starts. After that the mix
      // depends on when that voice's first frames arrive, which can differ between runs.
      if (b < IMMEDIATE_AT) heard.pair.insert(heard.pair.end(), out.begin(), out.end());
      // The deadline advances by a fixed 10666 µs from the previous deadline, not from the current
      // time, so one late wake-up does not delay all the later blocks.
      next += std::chrono::microseconds(1000000 * BLOCK / OUTPUT_RATE);
      std::this_thread::sleep_until(next);
    }
    heard.underruns = mixer.ClipStreamUnderruns();
    return heard;
  };
  const Heard whole = render(false);
  const Heard streamed = render(true);
  EXPECT_EQ(streamed.underruns, 0);
  EXPECT_EQ(streamed.pair, whole.pair);
  // Dropping the leading zeros lines up two recordings that may have started on different frames.
  auto fromStart = [](const std::vector<float>& v) {
    auto first = std::find_if(v.begin(), v.end(), [](float x) { return x != 0.0f; });
    return std::vector<float>(first, v.end());
  };
  const std::vector<float> late = fromStart(streamed.immediate);
  const std::vector<float> onTime = fromStart(whole.immediate);
  // The voice has 90 blocks left after its start, and more than 40 must hold sound. This bounds
  // the wait and keeps an empty recording from passing the comparison below.
  ASSERT_GT(late.size(), std::size_t(BLOCK * 2 * 40));
  // The comparison runs for the length of late, so it needs onTime to be at least as long, as it
  // is when the decoded clip starts no later.
  EXPECT_TRUE(std::equal(late.begin(), late.end(), onTime.begin()));
}

}  // namespace
}  // namespace Engine
