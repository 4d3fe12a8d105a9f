// chart-dump from outside: JSON Lines in chart order, options, and its exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/Harness.h"
#include "support/MidiWriter.h"

namespace {

// Runs the chart-dump program as a child process and compares its standard output and exit status
// with exact expectations. The fixture writes a small chart to a temporary directory, RunChartDump
// passes it through the shell, and Result carries back what was printed. The arguments are shell
// text, so each test quotes its own paths.
struct Result {
  int status;
  std::string out;
};

// The tool is built beside the game.
Result RunChartDump(const std::string& arguments) {
  std::filesystem::path tool = std::filesystem::path(GG_GAME_BINARY).parent_path() / "chart-dump";
  std::string command = "'" + tool.string() + "' " + arguments + " 2>/dev/null";
  // The status starts at -1, which no test expects, so a pipe that cannot be opened or a tool
  // ended by a signal fails the comparison.
  Result r{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class ChartDump : public testing::Test {
 protected:
  void SetUp() override {
    TestSupport::MidiWriter writer(480);
    // A half-second note, then a chord of a short and a long note.
    writer.AddTrack().Note(480, 480, 50).Note(960, 120, 49).Note(965, 960, 51);
    ASSERT_TRUE(writer.WriteFile(chart));
  }
  Support::TempDir dir;
  // Declared after dir, because its initialiser asks dir for the path.
  std::string chart = dir.File("chart.mid");
};

// The chord's short part lasts 120 ticks, 0.125 s, yet is listed with length 0; the long part
// keeps its 1 s.
TEST_F(ChartDump, PrintsOneEntryALine) {
  Result r = RunChartDump("'" + chart + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "{\"index\":0,\"type\":\"SingleNote\",\"lane\":2,\"start\":-0.79999995,\"end\":0.5,"
            "\"length\":0.5}\n"
            "{\"index\":1,\"type\":\"ChordNote\",\"lane\":0,\"start\":-0.29999995,\"end\":1,"
            "\"length\":0,\"parts\":["
            "{\"type\":\"SingleNote\",\"lane\":1,\"start\":-0.29999995,\"end\":1,\"length\":0},"
            "{\"type\":\"LongNote\",\"lane\":3,\"start\":-0.29479158,\"end\":1.0052084,"
            "\"length\":1}]}\n");
}

TEST_F(ChartDump, OptionsReachTheBuilder) {
  // The half-second note now reaches the threshold and becomes long; its end is 0.5 + 0.25 = 0.75
  // and its start 0.75 - 2 = -1.25.
  Result r = RunChartDump("--rate 44100 --threshold 0.5 --falling 2 --offset 0.25 '" + chart + "'");
  EXPECT_EQ(r.status, 0);
  std::string first = r.out.substr(0, r.out.find('\n'));
  EXPECT_EQ(first,
            "{\"index\":0,\"type\":\"LongNote\",\"lane\":2,\"start\":-1.25,\"end\":0.75,"
            "\"length\":0.5}");
}

TEST_F(ChartDump, ExitStatuses) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // tool opens it.
  std::ofstream(dir.File("text.mid")) << "not a MIDI file at all";
  EXPECT_EQ(RunChartDump("'" + dir.File("text.mid") + "'").status, 1);
  EXPECT_EQ(RunChartDump("'" + dir.File("missing.mid") + "'").status, 1);
  EXPECT_EQ(RunChartDump("--rate 0 '" + chart + "'").status, 2);
  EXPECT_EQ(RunChartDump("--threshold").status, 2);
  EXPECT_EQ(RunChartDump("").status, 2);
}

}  // namespace
