// The game screen's interface as packaged, on a small and a large window at the fallback
// density, a phone and a tablet: the result view keeps every label clear of the others, of the
// badges and of the buttons, on its panel and big enough to read; the power-up toggles, the level
// title and the count-down stay on the screen and apart, and the toggles take taps over the
// count-down and pause views; the queued power-up icons show the toggles' pictures; the three
// power-ups and the lit and dim badges differ at a glance.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/Atlas.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/InputInjection.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "gamescene/overlays/GameView.h"
#include "gamescene/overlays/WinView.h"
#include "gamescene/powerups/PowerUpIcon.h"
#include "gamescene/powerups/PowerUpsPicker.h"
#include "savedata/SaveGame.h"
#include "sdl2/SdlRenderDevice.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
namespace SaveData = Zorvan::GuitarGame::SaveData;
using Zorvan::GuitarGame::GameManager;
using Zorvan::GuitarGame::Game::GameModel;
using Zorvan::GuitarGame::Game::PowerUpIcon;

const fs::path ASSETS = GG_BUILD_ASSETS_DIR;
const std::string TOP = "GameView/Canvas/CanvasTop/";

// The packaged game scene's interface object alone: the overlays need no play field.
std::string InterfaceScene() {
  pugi::xml_document scene;
  EXPECT_TRUE(scene.load_file((ASSETS / "Scenes/GameScene.scene.xml").c_str()));
  pugi::xml_node view = scene.child("scene").find_child_by_attribute("object", "name", "GameView");
  // The streak counter's effects are in the play field.
  for (const pugi::xpath_node& ref : view.select_nodes(".//*[starts-with(@ref, 'Guitar/')]"))
    ref.parent().remove_child(ref.node());
  std::ostringstream text;
  text << "<scene>";
  view.print(text);
  text << "</scene>";
  return text.str();
}

struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
  bool Inside(const Box& o) const {
    return left >= o.left - 0.5f && right <= o.right + 0.5f && bottom >= o.bottom - 0.5f &&
           top <= o.top + 0.5f;
  }
};

Box ScreenBox(Engine::GameObject* object) {
  auto* rect = dynamic_cast<Engine::RectTransform*>(object->transform());
  const auto c = rect->GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Where a label's letters are: its rectangle's height, its text's own width placed by the
// alignment (labels may overflow their rectangle sideways).
Box InkBox(Engine::UI::Text* label) {
  Box box = ScreenBox(label->gameObject());
  const float width = label->PreferredWidth() * std::fabs(label->transform()->LossyScale().x);
  const int column = static_cast<int>(label->alignment) % 3;  // left, centre, right
  if (column == 0) box.right = box.left + width;
  if (column == 2) box.left = box.right - width;
  if (column == 1) {
    const float mid = (box.left + box.right) / 2;
    box.left = mid - width / 2, box.right = mid + width / 2;
  }
  return box;
}

struct Screen {
  const char* what;
  int width, height;
  float dpi;
};

class InterfaceRig {
 public:
  // `onLoad` runs once the scene is built, before its first frame.
  explicit InterfaceRig(const Screen& screen, const std::function<void(InterfaceRig&)>& onLoad = {})
      : harness(Config(screen)) {
    Engine::Resources::SetRoot(ASSETS.string());
    Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(screen.width, screen.height));
    harness.LoadScene(InterfaceScene(), "GameScene");
    if (onLoad) onLoad(*this);
    harness.Step(2);
  }
  ~InterfaceRig() { Engine::Graphics::SetDevice(nullptr); }

  static Engine::EngineConfig Config(const Screen& screen) {
    Engine::EngineConfig config;
    config.screenWidth = screen.width;
    config.screenHeight = screen.height;
    config.screenDpi = screen.dpi;
    return config;
  }
  Engine::GameObject* Find(const std::string& path) { return harness.Find(TOP + path); }
  void Show(const std::string& path, bool shown) { Find(path)->SetActive(shown); }
  // The object a tap at the centre of `path` reaches first.
  Engine::GameObject* TapTarget(const std::string& path) {
    const std::optional<Engine::Vector2> at = Engine::InputInjection::ScreenCenterOf(Find(path));
    if (!at) return nullptr;
    return Engine::EventSystem::Get().Raycast(*at);
  }

  Support::Harness harness;
};

// Windows at the fallback density, and devices that report theirs.
const auto SCREENS = testing::Values(Screen{"small window", 540, 960, 0}, Screen{"large window", 1080, 1920, 0},
                                     Screen{"phone", 1080, 1920, 480}, Screen{"tablet", 1536, 2048, 264});

std::string ScreenName(const testing::TestParamInfo<Screen>& info) {
  std::string name = info.param.what;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

class ResultLayout : public testing::TestWithParam<Screen> {};

TEST_P(ResultLayout, NothingOverlapsAndEveryLabelIsReadable) {
  const Screen& screen = GetParam();
  InterfaceRig rig(screen);
  rig.Find("WinView")->GetComponent<Zorvan::GuitarGame::Game::WinView>()->Show();
  // The longest values a song gives.
  const std::pair<const char*, const char*> values[] = {
      {"ScoreLabel", "1234567"}, {"HitRateLabel", "100%"}, {"PerfectLabel", "1888"},
      {"GreatLabel", "888"},     {"GoodLabel", "888"},     {"OkLabel", "888"},
      {"MissLabel", "888"},      {"MaxComboLabel", "1888"}};
  for (const auto& [name, value] : values)
    rig.Find(std::string("WinView/Win/") + name)->GetComponent<Engine::UI::Text>()->text = value;
  rig.Show("WinView/Win/Score1Fx", true);
  rig.Show("WinView/Win/Score2Fx", true);
  rig.harness.Step(2);

  Engine::GameObject* win = rig.Find("WinView/Win");
  const Box panel = ScreenBox(win);
  EXPECT_TRUE(panel.Inside({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}))
      << screen.what;
  // A panel that fills the screen on a small phone and a big window alike.
  EXPECT_GT(panel.top - panel.bottom, 0.75f * screen.height) << screen.what;

  struct Part {
    std::string name;
    Box box;
  };
  std::vector<Part> parts;  // labels, badges, sparkles and buttons, none may touch another
  for (const std::unique_ptr<Engine::GameObject>& owned : win->Children()) {
    Engine::GameObject* object = owned.get();
    Engine::Transform* child = object->transform();
    if (!object->ActiveSelf()) continue;
    if (auto* label = object->GetComponent<Engine::UI::Text>()) {
      parts.push_back({object->name(), InkBox(label)});
      const float pixels = static_cast<float>(label->fontSize) * std::fabs(child->LossyScale().y);
      EXPECT_GE(pixels, 14) << screen.what << ": " << object->name() << " is drawn too small";
    } else if (object->GetComponent<Engine::UI::Button>() || object->name().find("Fx") != std::string::npos) {
      parts.push_back({object->name(), ScreenBox(object)});
      // A button's label stays on the button.
      if (auto* buttonLabel = object->GetComponentInChildren<Engine::UI::Text>(false)) {
        EXPECT_TRUE(InkBox(buttonLabel).Inside(ScreenBox(object)))
            << screen.what << ": " << object->name();
      }
    } else if (object->name() == "Badges") {
      for (const std::unique_ptr<Engine::GameObject>& badge : object->Children())
        parts.push_back({badge->name(), ScreenBox(badge.get())});
    }
  }
  ASSERT_GE(parts.size(), 20u);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(parts[i].box.Inside(panel)) << screen.what << ": " << parts[i].name << " leaves the panel";
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(parts[i].box.Overlaps(parts[j].box))
          << screen.what << ": " << parts[i].name << " overlaps " << parts[j].name;
  }
  // Each of the three ways on takes its own tap.
  for (const char* button : {"RestartButton", "NextButton", "MenuButton"})
    EXPECT_EQ(rig.TapTarget(std::string("WinView/Win/") + button),
              rig.Find(std::string("WinView/Win/") + button))
        << screen.what << ": " << button;
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultLayout, SCREENS, ScreenName);

// All three power-ups unlocked and the picker laid out as the scene starts, before the canvas
// first placed anything.
void UnlockAllAndLayOut(InterfaceRig&) {
  GameManager* manager = GameManager::Instance();
  SaveData::SaveGame* progress = manager->GameProgress();
  ASSERT_NE(progress, nullptr);
  progress->isSlowTimeUnlocked = progress->isClearWayUnlocked = progress->isDoubleScoreUnlocked = true;
  // The game view hands the model, and with it the record, to the picker, which lays itself out.
  SaveData::Level* level = progress->GetCurrentLevelForDifficulty(progress->currentdifficultyLevel);
  ASSERT_NE(level, nullptr);
  manager->InitGameModel(*level);
  auto* view = Engine::FindObjectOfType<Zorvan::GuitarGame::Game::GameView>();
  ASSERT_NE(view, nullptr);
  view->SetGameModel(manager->currentGameModel.get());
}

class OverlayLayout : public testing::TestWithParam<Screen> {};

TEST_P(OverlayLayout, TogglesTitleAndCountDownStayOnScreenAndApart) {
  const Screen& screen = GetParam();
  InterfaceRig rig(screen, UnlockAllAndLayOut);
  rig.Show("Title", true);
  rig.Find("Title/LevelTitle")->GetComponent<Engine::UI::Text>()->text = "Harbor Festival";
  rig.Find("Title/SongTitle")->GetComponent<Engine::UI::Text>()->text = "Velvet Signal";
  rig.Find("StartCounterView/Content/CounterLabel")->GetComponent<Engine::UI::Text>()->text = "3";
  rig.harness.Step(2);
  const Box onScreen{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  std::vector<std::pair<std::string, Box>> parts;
  for (const char* toggle : {"PowerUpsPicker/SlowTime", "PowerUpsPicker/ClearWay", "PowerUpsPicker/DoubleScore"})
    parts.emplace_back(toggle, ScreenBox(rig.Find(toggle)));
  for (const char* label : {"Title/LevelTitle", "Title/SongTitle", "StartCounterView/Content/CounterLabel"})
    parts.emplace_back(label, InkBox(rig.Find(label)->GetComponent<Engine::UI::Text>()));
  for (const char* picture : {"StartCounterView/Content/Plate", "StartCounterView/Content/Logo"})
    parts.emplace_back(picture, ScreenBox(rig.Find(picture)));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(parts[i].second.Inside(onScreen)) << screen.what << ": " << parts[i].first << " leaves the screen";
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      // The digit sits on its plate.
      if (parts[i].first.find("Content/") != std::string::npos &&
          parts[j].first.find("Content/") != std::string::npos)
        continue;
      EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
          << screen.what << ": " << parts[i].first << " overlaps " << parts[j].first;
    }
  }
}

TEST_P(OverlayLayout, ThePausePanelLeavesTheTogglesFree) {
  const Screen& screen = GetParam();
  InterfaceRig rig(screen, UnlockAllAndLayOut);
  rig.Show("StartCounterView", false);
  rig.Show("PauseView", true);
  rig.harness.Step(2);
  const Box panel = ScreenBox(rig.Find("PauseView/Panel"));
  EXPECT_TRUE(panel.Inside({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}))
      << screen.what;
  for (const char* toggle : {"PowerUpsPicker/SlowTime", "PowerUpsPicker/ClearWay", "PowerUpsPicker/DoubleScore"})
    EXPECT_FALSE(ScreenBox(rig.Find(toggle)).Overlaps(panel)) << screen.what << ": " << toggle;
}

INSTANTIATE_TEST_SUITE_P(Screens, OverlayLayout, SCREENS, ScreenName);

TEST(InterfaceTaps, ThePowerUpTogglesTakeTapsOverTheCountDownAndThePauseView) {
  InterfaceRig rig({"small window", 540, 960, 0}, UnlockAllAndLayOut);
  const char* toggles[] = {"PowerUpsPicker/SlowTime", "PowerUpsPicker/ClearWay", "PowerUpsPicker/DoubleScore"};
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(rig.Find(toggles[i])->transform()->LocalPosition().x, -220.0f + 220.0f * static_cast<float>(i));
  // The level title right under the picker, not over it.
  EXPECT_FALSE(ScreenBox(rig.Find("PowerUpsPicker/SlowTime")).Overlaps(ScreenBox(rig.Find("Title"))));
  rig.Show("StartCounterView", true);
  rig.harness.Step();
  for (const char* toggle : toggles)
    EXPECT_EQ(rig.TapTarget(toggle), rig.Find(toggle)) << "count-down: " << toggle;
  rig.Show("StartCounterView", false);
  rig.Show("PauseView", true);
  rig.harness.Step();
  for (const char* toggle : toggles)
    EXPECT_EQ(rig.TapTarget(toggle), rig.Find(toggle)) << "pause: " << toggle;
  for (const char* button : {"PauseView/Panel/ContinueButton", "PauseView/Panel/RestartButton", "PauseView/Panel/MenuButton"})
    EXPECT_EQ(rig.TapTarget(button), rig.Find(button)) << button;
}

std::string TextureOf(const Engine::UI::Image* image) {
  return image && image->sprite && image->sprite->texture() ? image->sprite->texture()->name() : "";
}

TEST(PowerUpArt, QueuedIconsShowTheTogglesPictures) {
  InterfaceRig rig({"small window", 540, 960, 0});
  pugi::xml_document scene;
  ASSERT_TRUE(scene.load_file((ASSETS / "Scenes/GameScene.scene.xml").c_str()));
  const pugi::xpath_node controller = scene.select_node("//component[@type='PowerUpsController']/powerUpIconTemplate");
  ASSERT_TRUE(controller) << "the queue builds plain icons without a template";
  Engine::GameObject* prototype = Engine::LoadTemplate(controller.node().attribute("res").value());
  ASSERT_NE(prototype, nullptr);
  PowerUpIcon* icon = Engine::Instantiate(prototype->GetComponent<PowerUpIcon>(), rig.Find("PowerUpsPicker")->transform());
  ASSERT_NE(icon, nullptr);
  icon->gameObject()->SetActive(true);
  ASSERT_NE(icon->iconImage, nullptr);
  ASSERT_NE(icon->bg, nullptr);
  ASSERT_NE(icon->powerUpButton, nullptr);
  const std::pair<GameModel::PowerUpType, const char*> types[] = {
      {GameModel::PowerUpType::SlowTime, "PowerUpsPicker/SlowTime"},
      {GameModel::PowerUpType::ClearWay, "PowerUpsPicker/ClearWay"},
      {GameModel::PowerUpType::DoubleScore, "PowerUpsPicker/DoubleScore"}};
  for (const auto& [type, toggle] : types) {
    icon->SetType(type);
    const std::string picture = TextureOf(rig.Find(toggle)->GetComponent<Engine::UI::Image>());
    EXPECT_FALSE(picture.empty()) << toggle;
    EXPECT_EQ(TextureOf(icon->iconImage), picture) << toggle;
    EXPECT_EQ(TextureOf(icon->bg), picture) << toggle;
  }
}

// Average colour of the opaque pixels, and how much of the picture they cover.
struct Look {
  double r = 0, g = 0, b = 0, coverage = 0;
  double Luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
  double Distance(const Look& o) const {
    return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
  }
};

Look LookOf(const std::string& path) {
  std::shared_ptr<Engine::Sprite> sprite = Engine::Atlas::LoadSprite(path);
  EXPECT_TRUE(sprite && sprite->texture()) << path;
  Look look;
  if (!sprite || !sprite->texture()) return look;
  const std::vector<std::uint8_t>& p = sprite->texture()->Pixels();
  double n = 0;
  for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
    if (p[i + 3] < 200) continue;
    look.r += p[i], look.g += p[i + 1], look.b += p[i + 2], n += 1;
  }
  if (n > 0) look.r /= n, look.g /= n, look.b /= n;
  look.coverage = n / static_cast<double>(p.size() / 4);
  return look;
}

TEST(PowerUpArt, TheThreePowerUpsAndTheLitAndDimBadgesDifferAtAGlance) {
  Support::Harness harness;
  Engine::Resources::SetRoot(ASSETS.string());
  const Look slow = LookOf("Sprites/Ui/PowerSlowTime"), clear = LookOf("Sprites/Ui/PowerClearWay"),
             twice = LookOf("Sprites/Ui/PowerDoubleScore");
  // Blue, green and gold: far apart in average colour (0..441).
  EXPECT_GT(slow.Distance(clear), 80);
  EXPECT_GT(clear.Distance(twice), 80);
  EXPECT_GT(twice.Distance(slow), 80);
  for (const char* badge : {"Star", "Perfect"}) {
    const Look off = LookOf(std::string("Sprites/Ui/Badge") + badge + "Off");
    const Look on = LookOf(std::string("Sprites/Ui/Badge") + badge + "On");
    EXPECT_GT(on.Luminance(), off.Luminance() + 60) << badge;
    // A drawn shape, not a filled square.
    EXPECT_LT(off.coverage, 0.75) << badge;
    EXPECT_GT(off.coverage, 0.2) << badge;
  }
}

}  // namespace
