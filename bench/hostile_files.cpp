// Memory and time that damaged or doctored files cost when loaded, each in a fresh process of
// its own: an SVG that is not well formed but declares 30000 x 30000, one that declares a width
// and no height, and a 1 MB OGG track whose last page claims eleven minutes. The peak resident
// size is the process's, against its size before the load.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "engine/Atlas.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

fs::path folder;

double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A stereo 48 kHz track of chords and noise, about 1 MB as OGG/Vorbis, whose last page claims
// 2^25 frames (the most a clip decoded whole was allowed), its checksum made good again.
void WriteDoctoredTrack(const fs::path& file) {
  SF_INFO info{};
  info.channels = 2;
  info.samplerate = 48000;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  std::vector<float> block(48000 * 2);
  std::uint32_t noise = 12345;
  for (int second = 0; second < 75; ++second) {
    for (int i = 0; i < 48000; ++i) {
      const double t = second + i / 48000.0;
      noise = noise * 1664525u + 1013904223u;
      const float n = float(noise >> 8) / float(1 << 24) - 0.5f;
      const float v = float(0.2 * std::sin(2 * M_PI * 220 * t) + 0.15 * std::sin(2 * M_PI * 331 * t) +
                            0.1 * std::sin(2 * M_PI * (440 + 20 * std::sin(t)) * t)) + 0.1f * n;
      block[2 * i] = v;
      block[2 * i + 1] = 0.8f * v;
    }
    sf_writef_float(out, block.data(), 48000);
  }
  sf_close(out);
  std::vector<std::uint8_t> bytes = Bytes(file);
  std::size_t page = bytes.size() - 4;
  while (page > 0 && std::memcmp(&bytes[page], "OggS", 4) != 0) --page;
  const std::size_t segments = bytes[page + 26];
  std::size_t end = page + 27 + segments;
  for (std::size_t i = 0; i < segments; ++i) end += bytes[page + 27 + i];
  const std::uint64_t granule = (std::uint64_t(1) << 25) - 1;
  for (int i = 0; i < 8; ++i) bytes[page + 6 + i] = std::uint8_t(granule >> (8 * i));
  std::memset(&bytes[page + 22], 0, 4);
  std::uint32_t crc = 0;
  for (std::size_t i = page; i < end; ++i) {
    crc ^= std::uint32_t(bytes[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i) bytes[page + 22 + i] = std::uint8_t(crc >> (8 * i));
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteFixtures() {
  fs::create_directories(folder);
  const std::string shape = "<rect width='30000' height='30000' fill='#00ff00'/>";
  std::ofstream(folder / "Unclosed.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'>" << shape;
  std::ofstream(folder / "WidthOnly.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='30000'>" << shape << "</svg>";
  WriteDoctoredTrack(folder / "Doctored.ogg");
}

// --- The child: one load ---------------------------------------------------------------------

int RunChild(const std::string& what) {
  Engine::Log::SetEcho(false);
  const double before = PeakMb();
  const auto start = std::chrono::steady_clock::now();
  bool loaded = false;
  if (what == "svg-unclosed" || what == "svg-width-only") {
    const fs::path file = folder / (what == "svg-unclosed" ? "Unclosed.svg" : "WidthOnly.svg");
    auto atlas = Engine::Atlas::FromBytes("Sprites/Hostile", Bytes(file), true, "");
    // Drawing it is what rasterises where nothing did at load.
    if (atlas && !atlas->sprites().empty()) loaded = !atlas->texture()->Pixels().empty();
  } else if (what == "ogg-doctored") {
    auto clip = Engine::AudioClip::LoadFile((folder / "Doctored.ogg").string());
    loaded = clip != nullptr;
    if (clip) std::printf("clip_s %.3f\n", clip->Length());
  } else {
    return 2;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("baseline_mb %.3f\npeak_mb %.3f\nload_ms %.3f\nloaded %d\n", before, PeakMb(), ms, loaded ? 1 : 0);
  return 0;
}

// --- The parent --------------------------------------------------------------------------------

std::map<std::string, double> RunOnce(const std::string& what) { return BenchSupport::RunChild(what, folder.string()); }

void BM_HostileFile(benchmark::State& state, const char* what) {
  std::map<std::string, double> figures;
  for (auto _ : state) figures = RunOnce(what);
  if (figures.empty()) {
    state.SkipWithError("the child run failed");
    return;
  }
  for (const auto& [key, value] : figures) state.counters[key] = value;
  state.counters["peak_over_baseline_mb"] = figures["peak_mb"] - figures["baseline_mb"];
}
BENCHMARK_CAPTURE(BM_HostileFile, svg_unclosed_30000, "svg-unclosed")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileFile, svg_width_only, "svg-width-only")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileFile, ogg_doctored_last_page, "ogg-doctored")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--child") {
    folder = argv[3];
    return RunChild(argv[2]);
  }
  folder = fs::temp_directory_path() / ("gg-bench-hostile-" + std::to_string(getpid()));
  WriteFixtures();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
