// The game screen's HUD and views on a headless song: labels follow the model, the overlay
// buttons are pressed by injected pointer events, and the result view stores the result.
#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Graphics.h"
#include "engine/InputInjection.h"
#include "engine/Screenshot.h"
#include "engine/Text.h"
#include "game/GameProgressUpdate.h"
#include "gamescene/GameFixture.h"
#include "gamescene/hud/HUDController.h"
#include "sdl2/SdlRenderDevice.h"
#include "ui/UIEscapeAction.h"

namespace GameTesting {
namespace {

// Builds one RectTransform element as scene XML. The anchors are required, while position and size
// fall back to "0 0". Anchors "0 0" to "1 1" with a zero sizeDelta therefore give a rectangle that
// stretches over its parent, which is how ViewScene builds its full-size layers.
std::string Rect(const char* amin, const char* amax, const char* pos = "0 0",
                 const char* size = "0 0") {
  return std::string("<component type=\"RectTransform\"><anchorMin>") + amin +
         "</anchorMin><anchorMax>" + amax + "</anchorMax><anchoredPosition>" + pos +
         "</anchoredPosition><sizeDelta>" + size + "</sizeDelta></component>";
}
// Makes a 200 by 40 text box placed from its parent's centre. It carries no text, so whatever a
// test reads there was written by the running code. The white colour matters: InkIn counts
// near-white pixels. raycastTarget is off so that a label does not take a tap meant for a button.
std::string Label(const char* name, const char* pos) {
  return std::string("<object name=\"") + name + "\">" + Rect("0.5 0.5", "0.5 0.5", pos, "200 40") +
         "<component type=\"Text\"><fontSize>30</fontSize><color>#FFFFFFFF</color>"
         "<raycastTarget>false</raycastTarget></component></object>";
}
// Makes a red 120 by 40 image whose click calls a method found by name: target is the full path of
// the object, component the type on it, and method the function to call. The three are plain
// strings, so renaming an object or method elsewhere has to be followed here by hand.
std::string Button(const char* name, const std::string& target, const char* component,
                   const char* method, const char* pos) {
  return std::string("<object name=\"") + name + "\">" + Rect("0.5 0.5", "0.5 0.5", pos, "120 40") +
         "<component type=\"Image\"><color>#FF0000FF</color></component>"
         "<component type=\"Button\"><onClick><call target=\"" + target + "\" component=\"" +
         component + "\" method=\"" + method + "\"/></onClick></component></object>";
}

// The game view part of the scene: a screen canvas with the HUD and every overlay.
std::string ViewScene() {
  // Ends in a slash so that object names can be appended directly. References in the scene are
  // full paths from the root object, so moving an object in the tree below means changing each ref
  // that names it.
  const std::string top = "GameView/Canvas/CanvasTop/";
  const std::string full = Rect("0 0", "1 1");
  // Title, PauseView, PerfectView, NewRecordView and WinView start inactive, and StartCounterView
  // starts active. The tests check that the game itself switches the overlays on and off, so an
  // overlay authored as active would spoil those checks.
  std::string v = R"(<object name="GameView">
    <component type="GameView"><levelTitleText ref="GameView/Canvas/CanvasTop/Title/Level"/>
      <songTitleText ref="GameView/Canvas/CanvasTop/Title/Song"/></component>
    <component type="UIEscapeAction"/>
    <object name="Canvas"><component type="RectTransform"/><component type="Canvas"/>
    <object name="HUD">)" + full +
                  R"(<component type="HUDController"><scoreLabel ref="GameView/Canvas/HUD/Score"/>
        <hitRateLabel ref="GameView/Canvas/HUD/HitRate"/></component>)" +
                  Label("Score", "-80 280") + Label("HitRate", "80 280") +
                  "<object name=\"CanvasUpdate\">" + full + "<object name=\"ProgressBar\">" +
                  Rect("0 1", "1 1", "0 -4", "0 8") +
                  "<component type=\"Image\"><color>#00FF00FF</color><type>Filled</type>"
                  "<fillMethod>Horizontal</fillMethod><fillOrigin>0</fillOrigin>"
                  "<raycastTarget>false</raycastTarget></component></object></object>" +
                  Button("Pause", "GameView", "GameView", "PauseBtnClick", "120 220") +
                  R"(<object name="StreakCounter"><component type="StreakCounter"/></object>
      <object name="ScoreBonusCounter"><component type="ScoreBonusCounter"/></object>
      <object name="PowerUps"><component type="PowerUpsController"/></object>
    </object>
    <object name="CanvasTop">)" + full +
                  "<object name=\"PowerUpsPicker\">" + Rect("0.5 1", "0.5 1", "0 -100", "200 50") +
                  "</object><object name=\"Title\" active=\"false\">" + full +
                  Label("Level", "0 100") + Label("Song", "0 60") + "</object>" +
                  "<object name=\"StartCounterView\">" + full +
                  "<component type=\"StartCounterController\"><label ref=\"" + top +
                  "StartCounterView/Digit\"/></component>" + Label("Digit", "0 0") + "</object>" +
                  "<object name=\"PauseView\" active=\"false\">" + full +
                  Button("Continue", "GameView", "GameView", "ContinueGameBtnClick", "0 40") +
                  Button("Restart", "GameView", "GameView", "RestartBtnClick", "0 -40") +
                  "</object><object name=\"PerfectView\" active=\"false\">" + full +
                  "<component type=\"UIPopupAnimate\"/>" +
                  Button("Close", top + "PerfectView", "UIPopupAnimate", "Hide", "0 0") +
                  "</object><object name=\"NewRecordView\" active=\"false\">" + full +
                  "<component type=\"NewRecordView\"><scoreLabel ref=\"" + top +
                  "NewRecordView/RecordScore\"/></component>" + Label("RecordScore", "0 80") +
                  Button("Close", top + "NewRecordView", "NewRecordView", "Hide", "0 0") +
                  "</object><object name=\"WinView\" active=\"false\">" + full +
                  "<component type=\"WinView\"><scoreLabel ref=\"" + top +
                  "WinView/FinalScore\"/><hitRateLabel ref=\"" + top +
                  "WinView/FinalRate\"/><missHitLabel ref=\"" + top +
                  "WinView/Misses\"/></component>" + Label("FinalScore", "0 200") +
                  Label("FinalRate", "0 150") + Label("Misses", "0 100") +
                  Button("Next", "GameView", "GameView", "NextLvlBtnClick", "0 -100") +
                  "</object></object></object></object>";
  return v;
}

// Cuts the GameView object out of the shared rig and puts ViewScene in its place, keeping the text
// before it and everything from LoadingScreen on. GAME_RIG has to hold both markers, GameView
// first. The second marker leaves out the closing bracket, so further attributes on that tag do
// not matter; if it is not found, substr throws std::out_of_range.
std::string ViewRig() {
  std::string rig = GAME_RIG;
  const std::size_t start = rig.find("<object name=\"GameView\">");
  const std::size_t end = rig.find("<object name=\"LoadingScreen\"");
  return rig.substr(0, start) + ViewScene() + "\n  " + rig.substr(end);
}

// Adds an offscreen render device to the common fixture, so that these tests can check drawn
// pixels as well as model state. A test writes its chart and tracks, calls Open, runs to the song,
// and then works through Press, TextOf and InkIn, which take paths relative to the canvas.
class GameViewsTest : public GameFixture {
 protected:
  GameViewsTest() {
    // The device has the size of the screen, so a screen coordinate and a pixel of the captured
    // image match one to one. InkIn depends on that.
    Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(Engine::Screen::Width(), Engine::Screen::Height()));
  }
  // Runs before the destructor of GameFixture, so the device is already gone while the base
  // fixture is taken down.
  ~GameViewsTest() override { Engine::Graphics::SetDevice(nullptr); }

  // Starts a level in the order the scene needs: the difficulty and the game model first, then the
  // scene, then the lookups, since the controller and the guitar exist only once the scene is
  // loaded. The one step at the end runs a first frame before the test looks at anything.
  GameController& Open(int levelId) {
    Progress().currentdifficultyLevel = DifficultyLevels::Easy;
    Manager().InitGameModel(*Progress().GetLevel(levelId));
    harness.LoadScene(ViewRig(), "GameScene");
    controller = Engine::FindObjectOfType<GameController>();
    guitar = Engine::FindObjectOfType<GuitarController>();
    harness.Step();
    return *controller;
  }
  // Finds inactive objects too; the tests rely on this when they ask a closed overlay for
  // ActiveSelf.
  Engine::GameObject* Obj(const std::string& path) {
    return harness.Find("GameView/Canvas/" + path);
  }
  std::string TextOf(const std::string& path) {
    Engine::GameObject* o = Obj(path);
    return o ? o->GetComponent<Engine::UI::Text>()->text : "<none>";
  }
  // Taps an overlay button with a finger and runs the frame that dispatches it.
  void Press(const std::string& path) {
    // The ASSERT macros return from Press alone, not from the test that called it, so after a
    // failed press the test goes on with its next line. They also require this function to return
    // void.
    Engine::GameObject* button = Obj(path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(Engine::InputInjection::Tap(button)) << path;
    harness.Step(2);
  }
  // Pixels that are not the clear colour inside a label's rectangle.
  int InkIn(const Engine::Image& shot, const std::string& path) {
    auto centre = Engine::InputInjection::ScreenCenterOf(Obj(path));
    // No centre counts as no ink, which fails the callers' "more than 20" checks.
    if (!centre) return 0;
    int ink = 0;
    // The window is 181 by 31 pixels around the centre, which stays inside the 200 by 40 box of
    // Label.
    for (int dy = -15; dy <= 15; ++dy)
      for (int dx = -90; dx <= 90; ++dx) {
        const int x = static_cast<int>(centre->x) + dx;
        const int yUp = static_cast<int>(centre->y) + dy;
        if (x < 0 || yUp < 0 || x >= shot.width || yUp >= shot.height) continue;
        // Screen y grows upwards while image rows run from the top, so the row is flipped: with a
        // height of 600, yUp 0 is row 599 and yUp 599 is row 0. The cast makes the whole product
        // size_t, and the factor 4 is the bytes per pixel.
        const std::uint8_t* p =
            &shot.rgba[(static_cast<std::size_t>(shot.height - 1 - yUp) * shot.width + x) * 4];
        // All three channels must be above 200, so white text counts, while the red buttons and
        // the green progress bar do not.
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink;
      }
    return ink;
  }

  Support::Harness& H() { return harness; }
};

// 0.876 is 87.6 percent, which rounding would turn into 88%, so the first case tells flooring from
// rounding. The other two pin the ends of the range.
TEST(HitRateText, FloorsThePercentage) {
  EXPECT_EQ(HUDController::HitRateText(0.876f), "87%");
  EXPECT_EQ(HUDController::HitRateText(1.0f), "100%");
  EXPECT_EQ(HUDController::HitRateText(0.0f), "0%");
}

TEST_F(GameViewsTest, ASongPlayedWithTheButtonsEndsOnTheStoredResult) {
  std::vector<ChartNote> chart;
  // Notes at 1.0, 1.4, 1.8, 2.2, 2.6 and 3.0 seconds, in a track of 4 seconds. The test reports
  // hits for the first five only.
  for (int i = 0; i < 6; ++i) chart.push_back({1.0 + 0.4 * i, 0.1, 50});
  WriteChart(1, chart);
  WriteTracks(1, 4.0);
  Open(1);
  EXPECT_EQ(TextOf("CanvasTop/Title/Song"), "Song 1");
  EXPECT_EQ(TextOf("CanvasTop/Title/Level"), "Stage 1");
  RunToSong();

  // Pause and continue through the HUD's and the pause view's buttons.
  Press("HUD/Pause");
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::Pause);
  EXPECT_TRUE(Obj("CanvasTop/PauseView")->ActiveSelf());
  Press("CanvasTop/PauseView/Continue");
  EXPECT_FALSE(Obj("CanvasTop/PauseView")->ActiveSelf());
  RunToSong();

  // Restart from the pause view, then report five hits on time.
  Press("HUD/Pause");
  Press("CanvasTop/PauseView/Restart");
  RunToSong();
  for (int i = 0; i < 5; ++i) {
    // The clock is brought to each note's own time, 1.0 up to 2.6, before the hit is reported.
    RunToClock(1.0 + 0.4 * i);
    guitar->OnHit(0.0);
  }
  ASSERT_GT(Model().Score(), 0);
  // Kept as text and compared again with the record popup and the saved data after the song, so
  // the score must not change between the fifth hit and the end.
  const std::string score = std::to_string(Model().Score());
  EXPECT_EQ(TextOf("HUD/Score"), score);
  EXPECT_EQ(TextOf("HUD/HitRate"), HUDController::HitRateText(Model().HitRate()));
  EXPECT_GT(Obj("HUD/CanvasUpdate/ProgressBar")->GetComponent<Engine::UI::Image>()->fillAmount, 0);
  auto hud = Engine::Screenshot::CaptureImage();
  ASSERT_TRUE(hud.has_value());
  // The label's text can be right while nothing is drawn, so the captured picture is checked as
  // well.
  EXPECT_GT(InkIn(*hud, "HUD/Score"), 20);
  EXPECT_GT(InkIn(*hud, "HUD/HitRate"), 20);
  Engine::Screenshot::Capture(testing::TempDir() + "views_hud.png");

  while (Model().GameState() == GameModel::GameStates::Run) H().Step();
  ASSERT_EQ(Model().GameState(), GameModel::GameStates::GameWin);
  H().Step(2);
  // Misses and a first score: the new-record popup, closed with a tap, leads to the result.
  ASSERT_TRUE(Obj("CanvasTop/NewRecordView")->ActiveSelf());
  EXPECT_EQ(TextOf("CanvasTop/NewRecordView/RecordScore"), score);
  Press("CanvasTop/NewRecordView/Close");
  ASSERT_TRUE(Obj("CanvasTop/WinView")->ActiveSelf());
  EXPECT_EQ(TextOf("CanvasTop/WinView/FinalScore"), TextOf("HUD/Score"));
  EXPECT_EQ(TextOf("CanvasTop/WinView/FinalRate"), HUDController::HitRateText(Model().HitRate()));
  EXPECT_EQ(TextOf("CanvasTop/WinView/Misses"), std::to_string(Model().MissHitCount()));
  auto result = Engine::Screenshot::CaptureImage();
  ASSERT_TRUE(result.has_value());
  EXPECT_GT(InkIn(*result, "CanvasTop/WinView/FinalScore"), 20);
  Engine::Screenshot::Capture(testing::TempDir() + "views_result.png");

  // Stored once, in the record and in the store.
  EXPECT_EQ(Progress().GetLevel(1)->BestScore, Model().Score());
  // A missing save becomes an empty string, so the search below fails the test cleanly. Searching
  // with both tags keeps a score of 120 from matching a stored 1200.
  const std::string stored = store.GetString(GameManager::SAVE_GAME_KEY).value_or("");
  EXPECT_NE(stored.find("<BestScore>" + score + "</BestScore>"), std::string::npos);

  // The back key does nothing on the result; the next level button opens level 2.
  UI::UIEscapeAction::OnEscape.Invoke();
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::GameWin);
  // The guitar still reports the played notes missed (no lane was touched), so this run earns no
  // badge; the next level is opened by hand to follow the button.
  EXPECT_EQ(Progress().GetLevel(1)->Stars, GameProgressUpdate::BadgesFor(Model().HitRate()));
  Progress().GetLevel(2)->IsUnlock = true;
  Press("CanvasTop/WinView/Next");
  H().Step(3);
  ASSERT_NE(Manager().currentGameModel, nullptr);
  EXPECT_EQ(Manager().currentGameModel->LevelModel().id, 2);
}

// The event is invoked directly and no frame is stepped before the checks, so its handlers must
// change the state within the call. The first invoke pauses, the second closes the pause view, and
// RunToSong then brings the state back to Run.
TEST_F(GameViewsTest, BackKeyFollowsTheGameState) {
  WriteChart(1, {{1.0}});
  WriteTracks(1, 3.0);
  Open(1);
  RunToSong();
  UI::UIEscapeAction::OnEscape.Invoke();
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::Pause);
  EXPECT_TRUE(Obj("CanvasTop/PauseView")->ActiveSelf());
  UI::UIEscapeAction::OnEscape.Invoke();
  EXPECT_FALSE(Obj("CanvasTop/PauseView")->ActiveSelf());
  RunToSong();
  EXPECT_EQ(Model().GameState(), GameModel::GameStates::Run);
}

}  // namespace
}  // namespace GameTesting
