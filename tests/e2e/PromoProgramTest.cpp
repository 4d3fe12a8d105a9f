// The promotion button through the program, served by the reference server: the served label
// and downloaded picture, a tap that opens the store page and records one click, and after a
// restart without the server the cached promotion, or the defaults once the picture is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/Harness.h"
#include "support/PromoServer.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Lines(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class PromoProgram : public ::testing::Test {
 protected:
  PromoProgram() {
    // The packaged content with one scene more: a menu holding the promotion button.
    const fs::path assets = dir.Path() / "assets";
    fs::create_directories(assets / "Scenes");
    for (const auto& entry : fs::directory_iterator(GG_BUILD_ASSETS_DIR)) {
      if (entry.path().filename() == "Scenes") {
        for (const auto& scene : fs::directory_iterator(entry.path()))
          fs::create_symlink(scene.path(), assets / "Scenes" / scene.path().filename());
      } else {
        fs::create_symlink(entry.path(), assets / entry.path().filename());
      }
    }
    fs::copy_file(GG_TEST_FIXTURES_DIR "/promo/PromoMenu.scene.xml",
                  assets / "Scenes/PromoMenu.scene.xml");
    dir.Write("online.xml", server.SettingsXml());
    dir.Write("offline.xml", "<ServiceSettings><remoteDatabaseUrl>http://127.0.0.1:" +
                                 std::to_string(Support::ClosedPort()) +
                                 "</remoteDatabaseUrl></ServiceSettings>");
    dir.Write("tap.input", "1 tap Menu/Canvas/PromoButton\n");
  }
  std::string Arguments(const std::string& services, const std::string& more) {
    return "--scene PromoMenu --assets '" + dir.File("assets") + "' --data-dir '" +
           dir.File("data") + "' --services '" + dir.File(services) + "' " + more;
  }
  Support::ProgramResult Run(const std::string& services, const std::string& more) {
    return Support::RunProgram(GG_GAME_BINARY, "--headless " + Arguments(services, more));
  }
  // In a window under a virtual display: real time, as a player's run, so the requests have
  // the seconds they would have (a headless run outpaces any server).
  Support::ProgramResult RunInWindow(const std::string& services, const std::string& more) {
    return Support::RunProgram("env",
                               "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                               "'-screen 0 1280x1024x24' '" GG_GAME_BINARY "' " +
                                   Arguments(services, more));
  }

  Support::PromoServer server;
  Support::TempDir dir;
};

TEST_F(PromoProgram, ServedThenTappedThenCachedOfflineThenDefaultsWithoutThePicture) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  // The first run reads the promotion and downloads its picture.
  auto first = RunInWindow("online.xml", "--seconds 4 --screen 540x960 --screenshot '" +
                                             dir.File("first.png") + "' --ui-dump '" +
                                             dir.File("first.json") + "'");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string shown = FileText(dir.File("first.json"));
  EXPECT_NE(shown.find("\"text\":\"Drum Rush\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"sprite\":\"promoBtnIcon\""), std::string::npos) << shown;
  EXPECT_TRUE(fs::exists(dir.File("data/promoBtnIcon.png")));
  auto stored = Support::RunProgram(GG_GAME_BINARY,
                                    "--data-dir '" + dir.File("data") + "' prefs get FirebaseData");
  EXPECT_NE(stored.out.find("<PrefsData"), std::string::npos) << stored.out;
  EXPECT_NE(stored.out.find("<version>3</version>"), std::string::npos) << stored.out;

  // A tap opens the promoted store page and records one click.
  auto tapped = Run("online.xml", "--seconds 3 --input '" + dir.File("tap.input") +
                                      "' --analytics '" + dir.File("events.jsonl") + "'");
  ASSERT_EQ(tapped.exitCode, 0) << tapped.err;
  EXPECT_EQ(Lines(tapped.err, "OpenURL: " + server.Url() + "/store/com.zorvan.drumrush"), 1)
      << tapped.err;
  EXPECT_EQ(Lines(FileText(dir.File("events.jsonl")), "promo_button_click"), 1);

  // Without the server the cached promotion shows; without its picture, the defaults.
  server.Stop();
  auto offline = Run("offline.xml", "--seconds 2 --ui-dump '" + dir.File("offline.json") + "'");
  ASSERT_EQ(offline.exitCode, 0) << offline.err;
  EXPECT_NE(FileText(dir.File("offline.json")).find("\"text\":\"Drum Rush\""), std::string::npos);
  fs::remove(dir.File("data/promoBtnIcon.png"));
  auto bare = Run("offline.xml", "--seconds 2 --ui-dump '" + dir.File("bare.json") + "'");
  ASSERT_EQ(bare.exitCode, 0) << bare.err;
  const std::string defaults = FileText(dir.File("bare.json"));
  EXPECT_NE(defaults.find("\"text\":\"MORE GAMES\""), std::string::npos) << defaults;
  EXPECT_NE(defaults.find("\"sprite\":\"PromoDefault\""), std::string::npos) << defaults;
}

}  // namespace
