// The program driven by an input script and read through its interface dumps: a song paused
// and resumed by taps on paths, its pause view and result view as dumped; malformed scripts and
// taps on nothing refused with their exit codes; and a window under X giving the same result
// view as a headless run.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/Harness.h"
#include "support/MidiWriter.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Result = Support::ProgramResult;

Result RunGame(const std::string& arguments) {
  return Support::RunProgram(GG_GAME_BINARY, arguments);
}

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

std::string ReadFile(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

Json ReadJson(const std::string& path) {
  const std::string text = ReadFile(path);
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

// A 16-bit mono WAV of a quiet tone.
void WriteTone(const fs::path& file, double seconds) {
  constexpr int RATE = 48000;
  const auto frames = static_cast<std::uint32_t>(seconds * RATE);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(RATE), u32(RATE * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(
        static_cast<std::int16_t>(2000 * std::sin(2 * 3.14159265358979 * 220 * i / RATE))));
}

// The built assets, linked file by file, with the first level's song replaced by an 8-second
// one of our own: a whole song, paused and resumed, plays in a window in well under a minute.
class ShortSongAssets {
 public:
  ShortSongAssets() {
    const fs::path built = fs::path(GG_GAME_BINARY).parent_path() / ".." / "assets";
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(built)) {
      const fs::path to = dir_.Path() / fs::relative(e.path(), built);
      if (e.is_directory())
        fs::create_directories(to);
      else
        fs::create_symlink(fs::canonical(e.path()), to);
    }
    pugi::xml_document layout, songs;
    layout.load_file((built / "XmlData" / "GameData.xml").c_str());
    songs.load_file((built / "XmlData" / "SongsData.xml").c_str());
    const pugi::xml_node difficulty =
        layout.child("GameData").child("DifficultyCollection").child("Difficulty");
    const pugi::xml_node level = difficulty.child("Stage").child("Level");
    levelId_ = level.attribute("id").as_string();
    const std::string songId = level.child_value("SongId");
    const pugi::xml_node song = songs.child("SongsData")
                                    .child("SongsDataContainer")
                                    .find_child_by_attribute("Song", "id", songId.c_str());
    std::string suffix = difficulty.attribute("name").as_string();
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    const fs::path audio = dir_.Path() / "Audio";
    Replace(audio / (std::string(song.child_value("MidiFileName")) + " " + suffix + ".mid"));
    WriteChart(audio / (std::string(song.child_value("MidiFileName")) + " " + suffix + ".mid"));
    for (const char* track : {"AudioFileName", "GuitarAudioFileName"}) {
      const fs::path base = audio / "Music" / song.child_value(track);
      Replace(fs::path(base).replace_extension(".ogg"));
      WriteTone(fs::path(base).replace_extension(".wav"), SONG_SECONDS);
    }
  }

  std::string Path() const { return dir_.Path().string(); }
  const std::string& LevelId() const { return levelId_; }

  static constexpr double SONG_SECONDS = 8;

 private:
  static void Replace(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
  }
  // A note a second on the first three lanes, short enough to tap.
  static void WriteChart(const fs::path& file) {
    TestSupport::MidiWriter midi(480);
    TestSupport::MidiWriter::Track& track = midi.AddTrack();
    track.Tempo(0, 500000);
    const int keys[] = {48, 49, 50};
    for (int i = 0; i < 7; ++i)
      track.Note(static_cast<std::uint32_t>(960 * (i + 1)), 120, keys[i % 3]);
    midi.WriteFile(file.string());
  }

  Support::TempDir dir_;
  std::string levelId_;
};

// The song starts about 4 s into the run (the count-down, then the tracks a second later): the
// pause comes in its second second, and after the continue the count-down runs again.
constexpr const char* PAUSE_AND_CONTINUE =
    "# pause by the HUD's button, look, continue\n"
    "6 tap GameView/Canvas/HUD/PauseButton\n"
    "6.5 dump {PAUSED}\n"
    "7 tap GameView/Canvas/CanvasTop/PauseView/Panel/ContinueButton\n";

struct ScriptedSong {
  Result result;
  Json paused, end, report;
};

ScriptedSong PlayScripted(const ShortSongAssets& assets, bool headless) {
  Support::TempDir run;
  std::string script = PAUSE_AND_CONTINUE;
  script.replace(script.find("{PAUSED}"), 8, run.File("paused.json"));
  run.Write("pause.input", script);
  ScriptedSong s;
  s.result =
      RunGame(std::string(headless ? "--headless " : "") + "--data-dir " +
              Quoted(run.File("data")) + " --assets " + Quoted(assets.Path()) + " --level " +
              assets.LevelId() + " --autoplay perfect --report --seconds 60 --input " +
              Quoted(run.File("pause.input")) + " --ui-dump " + Quoted(run.File("end.json")) +
              " --analytics " + Quoted(run.File("events.jsonl")));
  s.paused = ReadJson(run.File("paused.json"));
  s.end = ReadJson(run.File("end.json"));
  const std::string out = s.result.out;
  s.report = Json::parse(out.substr(0, out.find('\n')), nullptr, false);
  const std::string events = ReadFile(run.File("events.jsonl"));
  EXPECT_NE(events.find("\"name\":\"level_start\""), std::string::npos) << events;
  EXPECT_NE(events.find("\"name\":\"level_complete\""), std::string::npos) << events;
  return s;
}

const Json* Element(const Json& dump, const std::string& path) {
  for (const Json& e : dump["elements"])
    if (e["path"] == path) return &e;
  return nullptr;
}

// The result view's score: the label named ScoreLabel inside it.
const Json* ResultScore(const Json& dump) {
  const std::string view = "GameView/Canvas/CanvasTop/WinView/";
  for (const Json& e : dump["elements"]) {
    const std::string path = e["path"];
    if (path.rfind(view, 0) == 0 && path.size() >= 10 &&
        path.compare(path.size() - 10, 10, "ScoreLabel") == 0)
      return &e;
  }
  return nullptr;
}

TEST(ScriptedInput, ASongPausedAndResumedByTapsOnPathsEndsOnTheResultViewWithItsScore) {
  const ShortSongAssets assets;
  const ScriptedSong s = PlayScripted(assets, true);
  ASSERT_EQ(s.result.exitCode, 0) << s.result.err;
  ASSERT_FALSE(s.report.is_discarded()) << s.result.out;
  // It can only have ended if the continue came through: a paused song never does.
  EXPECT_EQ(s.report["ended"], true);
  EXPECT_EQ(s.report["won"], true);
  EXPECT_GT(s.report["hits"], 0);

  ASSERT_FALSE(s.paused.is_discarded());
  EXPECT_EQ(s.paused["scene"], "GameScene");
  EXPECT_EQ(s.paused["popups"], Json::array());
  const std::string panel = "GameView/Canvas/CanvasTop/PauseView/Panel/";
  for (const char* button : {"ContinueButton", "RestartButton", "MenuButton"}) {
    const Json* e = Element(s.paused, panel + button);
    ASSERT_NE(e, nullptr) << button << " in " << s.paused.dump();
    EXPECT_EQ((*e)["kind"], "button");
    EXPECT_EQ((*e)["interactable"], true);
    EXPECT_NE((*e)["text"], "");
  }
  EXPECT_EQ(ResultScore(s.paused), nullptr);

  ASSERT_FALSE(s.end.is_discarded());
  EXPECT_EQ(Element(s.end, panel + "ContinueButton"), nullptr);
  const Json* score = ResultScore(s.end);
  ASSERT_NE(score, nullptr) << s.end.dump();
  EXPECT_EQ((*score)["text"], std::to_string(s.report["score"].get<int>()));
  // The result popups came first and were tapped closed by the autoplayer.
  EXPECT_EQ(s.end["popups"], Json::array());
  EXPECT_GE(s.report["promptTaps"].size(), 1u);
  EXPECT_EQ(s.report["promptTaps"][0]["prompt"], "GameView/Canvas/CanvasTop/PerfectView");
}

TEST(ScriptedInput, MalformedLinesExitWithCode2AndTapsOnNothingWithCode3) {
  Support::TempDir dir;
  const std::string common = "--headless --data-dir " + Quoted(dir.File("data")) + " --ui-dump " +
                             Quoted(dir.File("end.json")) + " --input " +
                             Quoted(dir.File("s.input"));
  struct Case {
    const char* line;
    const char* says;
  };
  const Case malformed[] = {
      {"1 press Play", "unknown command \"press\""},
      {"soon tap Play", "the time \"soon\" is not a number"},
      {"1 tap", "tap needs the path of an object"},
  };
  for (const Case& c : malformed) {
    SCOPED_TRACE(c.line);
    dir.Write("s.input", std::string("0.5 dump ") + dir.File("early.json") + "\n" + c.line + "\n");
    const Result r = RunGame(common);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(dir.File("s.input") + ":2: " + c.says), std::string::npos) << r.err;
    // Refused before anything ran: not even the good first line, nor the dump at the end.
    EXPECT_FALSE(fs::exists(dir.File("early.json")));
    EXPECT_FALSE(fs::exists(dir.File("end.json")));
  }

  dir.Write(
      "s.input",
      "# the splash screen has no such button\n1 tap SplashScreen/Canvas/NoSuchButton\n2 quit\n");
  const Result r = RunGame(common);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find(dir.File("s.input") +
                       ":2: tap SplashScreen/Canvas/NoSuchButton: the object does not exist"),
            std::string::npos)
      << r.err;
  // The screen as it was when the script stopped.
  EXPECT_FALSE(ReadJson(dir.File("end.json")).is_discarded());

  EXPECT_EQ(RunGame(common.substr(0, common.find(" --input")) + " --input " +
                    Quoted(dir.File("none.input")))
                .exitCode,
            2);
}

// Runs only with a display; the test list runs it under a virtual X display when there is one.
TEST(ScriptedWindow, AWindowGivesTheHeadlessResultView) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const ShortSongAssets assets;
  const ScriptedSong window = PlayScripted(assets, false);
  const ScriptedSong headless = PlayScripted(assets, true);
  ASSERT_EQ(window.result.exitCode, 0) << window.result.err;
  // A song played in a window tells its clock, so that outside input can be timed to it.
  ASSERT_NE(window.result.err.find("guitar-game: song clock"), std::string::npos)
      << window.result.err;
  ASSERT_EQ(headless.result.exitCode, 0) << headless.result.err;
  ASSERT_FALSE(window.end.is_discarded());
  ASSERT_FALSE(headless.end.is_discarded());
  EXPECT_EQ(window.report["score"], headless.report["score"]);
  EXPECT_EQ(window.end["scene"], headless.end["scene"]);
  EXPECT_EQ(window.end["popups"], headless.end["popups"]);
  const Json& a = window.end["elements"];
  const Json& b = headless.end["elements"];
  ASSERT_EQ(a.size(), b.size()) << window.end.dump() << "\n" << headless.end.dump();
  // Rectangles as fractions of the screen, to a tenth of a pixel of a 540 x 960 one.
  const double wa = window.end["screen"][0], ha = window.end["screen"][1];
  const double wb = headless.end["screen"][0], hb = headless.end["screen"][1];
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(b[i]["path"].get<std::string>());
    EXPECT_EQ(a[i]["path"], b[i]["path"]);
    EXPECT_EQ(a[i]["kind"], b[i]["kind"]);
    EXPECT_EQ(a[i]["text"], b[i]["text"]);
    for (int k = 0; k < 4; ++k) {
      const double sa = k % 2 ? ha : wa, sb = k % 2 ? hb : wb;
      EXPECT_NEAR(a[i]["rect"][k].get<double>() / sa, b[i]["rect"][k].get<double>() / sb,
                  0.1 / 960);
    }
  }
  EXPECT_NE(ResultScore(window.end), nullptr);
}

}  // namespace
