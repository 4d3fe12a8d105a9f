// Clips: made in code, written and decoded in each supported format, loaded off the main thread.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioTestClips.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class ClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("clip-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A stereo 44.1 kHz tone written with the format's own encoder.
  std::string Write(const std::string& name, int format, double seconds = 0.5) {
    const std::string path = (dir / name).string();
    SF_INFO info{};
    info.channels = 2;
    info.samplerate = 44100;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> frames(std::size_t(44100 * seconds) * 2);
    for (std::size_t i = 0; i < frames.size() / 2; ++i) {
      frames[2 * i] = 0.5f * float(std::sin(2 * 3.14159265 * 440 * double(i) / 44100));
      frames[2 * i + 1] = -frames[2 * i];
    }
    sf_writef_float(file, frames.data(), sf_count_t(frames.size() / 2));
    sf_close(file);
    return path;
  }
  // A copy of `path` cut to `fraction` of its bytes.
  std::string Cut(const std::string& path, double fraction) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string cut = path + ".cut" + fs::path(path).extension().string();
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, std::size_t(double(bytes.size()) * fraction));
    return cut;
  }

  // A copy of an OGG file whose last page claims `frames` frames, its checksum made good
  // again, as a doctored file would be.
  std::string WithLastGranule(const std::string& path, std::int64_t frames) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t page = bytes.rfind("OggS");
    EXPECT_NE(page, std::string::npos);
    const std::size_t segments = std::uint8_t(bytes[page + 26]);
    std::size_t end = page + 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) end += std::uint8_t(bytes[page + 27 + i]);
    for (int i = 0; i < 8; ++i) bytes[page + 6 + i] = char((std::uint64_t(frames) >> (8 * i)) & 0xff);
    std::memset(&bytes[page + 22], 0, 4);
    std::uint32_t crc = 0;
    for (std::size_t i = page; i < end; ++i) {
      crc ^= std::uint32_t(std::uint8_t(bytes[i])) << 24;
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) bytes[page + 22 + i] = char((crc >> (8 * i)) & 0xff);
    const std::string doctored = path + ".doctored.ogg";
    std::ofstream(doctored, std::ios::binary) << bytes;
    return doctored;
  }
  fs::path dir;
};

TEST_F(ClipFiles, DecodesWavFlacAndVorbis) {
  const std::pair<const char*, int> formats[] = {
      {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"b.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"c.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
  };
  for (const auto& [name, format] : formats) {
    SCOPED_TRACE(name);
    auto clip = AudioClip::LoadFile(Write(name, format));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), fs::path(name).stem().string());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_EQ(clip->Samples(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5, 1e-9);
    EXPECT_NEAR(AudioTest::Frequency(std::vector<float>(clip->Data(), clip->Data() + 2 * clip->Samples()),
                                     44100, 0, 22050),
                440.0, 1.0);
    EXPECT_NEAR(clip->Sample(100, 0), -clip->Sample(100, 1), 0.02f);
  }
}

TEST_F(ClipFiles, SavedWavReadsBackExactly) {
  auto tone = AudioTest::Tone(300, 48000, 0.1);
  const std::string path = (dir / "saved.wav").string();
  ASSERT_TRUE(tone->SaveWav(path));
  auto back = AudioClip::LoadFile(path);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Samples(), tone->Samples());
  for (std::int64_t i = 0; i < tone->Samples(); ++i) ASSERT_EQ(back->Sample(i, 0), tone->Sample(i, 0));
}

TEST_F(ClipFiles, UndecodableFilesAreReported) {
  const std::string junk = (dir / "junk.wav").string();
  FILE* f = std::fopen(junk.c_str(), "wb");
  std::fputs("not audio at all", f);
  std::fclose(f);
  LogCapture log;
  EXPECT_EQ(AudioClip::LoadFile(junk), nullptr);
  EXPECT_EQ(AudioClip::LoadFile((dir / "missing.ogg").string()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot decode audio file: " + junk));
  EXPECT_EQ(log.Count(LogLevel::Error, "Cannot decode audio file: "), 2);
}

// A header may claim far more than the file holds (a doctored last page of an OGG, a cut FLAC)
// or nothing at all (an OGG cut short): the clip is what decodes, no more memory is taken than
// that, and the file is named in an error.
TEST_F(ClipFiles, DamagedLengthsGiveWhatDecodesAndAreReported) {
  constexpr std::int64_t FRAMES = 20 * 44100;
  const std::string ogg = Write("song.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 20.0);
  const std::string flac = Write("song.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 20.0);
  const struct {
    std::string file;
    std::int64_t atLeast, atMost;
    const char* error;
    // Opened to play: the length a streamed clip plays for (0: what decodes, measured at once).
    std::int64_t opened;
  } cases[] = {
      {WithLastGranule(ogg, std::int64_t(1) << 25), FRAMES, FRAMES + 2048,
       "Audio file ends before its declared length: ", 0},
      {Cut(ogg, 0.5), FRAMES * 3 / 10, FRAMES * 7 / 10, "Audio file does not declare its length: ", 0},
      // A believable header: the shortfall is found while streaming, and the rest is silence.
      {Cut(flac, 0.5), FRAMES * 3 / 10, FRAMES * 7 / 10, "Audio file ends before its declared length: ",
       FRAMES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    LogCapture log;
    auto clip = AudioClip::LoadFile(c.file);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Samples(), c.atLeast);
    EXPECT_LE(clip->Samples(), c.atMost);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error + c.file));
    auto opened = AudioClip::Open(c.file);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Samples(), c.opened ? c.opened : clip->Samples());
  }
}

TEST_F(ClipFiles, AsyncLoadsCompleteOnTheLoaderThread) {
  auto good = AudioClipRequest::LoadAsync(Write("async.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
  auto bad = AudioClipRequest::LoadAsync((dir / "missing.wav").string());
  EXPECT_EQ(good->Clip() == nullptr, !good->IsDone());
  AudioClipRequest::WaitAll();
  EXPECT_TRUE(good->IsDone());
  ASSERT_NE(good->Clip(), nullptr);
  EXPECT_EQ(good->Clip()->Samples(), 22050);
  EXPECT_TRUE(bad->IsDone());
  EXPECT_EQ(bad->Clip(), nullptr);
}

TEST(AudioClip, CreateRefusesShapesThatAreNotAudio) {
  EXPECT_EQ(AudioClip::Create("x", 0, 48000, {0.0f}), nullptr);
  EXPECT_EQ(AudioClip::Create("x", 2, 48000, {0.0f, 0.0f, 0.0f}), nullptr);
  EXPECT_EQ(AudioClip::Create("x", 1, 0, {0.0f}), nullptr);
  auto empty = AudioClip::Create("x", 1, 48000, {});
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Length(), 0.0);
  EXPECT_EQ(empty->Sample(0, 0), 0.0f);
}

}  // namespace
}  // namespace Engine
