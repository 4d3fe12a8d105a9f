// The self-playing player of the headless runs and the end-to-end tests.
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjection.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/Chord.h"
#include "game/GameModel.h"
#include "gamescene/GameController.h"
#include "gamescene/powerups/PowerUpsController.h"

namespace Zorvan::GuitarGame {

ENGINE_REGISTER_COMPONENT(Autoplay);

namespace {
// A tap goes up one frame after it went down.
constexpr double TAP_LENGTH = 1.0 / 60;
// Fingers 1..5 are the lanes; the swipe uses a finger of its own.
constexpr int SWIPE_POINTER = 9;
constexpr float SWIPE_PIXELS = 240.0f;
static_assert(SWIPE_POINTER != PromptTapper::POINTER);
}  // namespace

void Autoplay::Start() {
  rng.seed(seed);
  lanePress.fill(-1);
  prompts = std::make_unique<PromptTapper>(human ? &rng : nullptr);
}

void Autoplay::Plan(const Game::GameModel& model) {
  actions.clear();
  next = 0;
  std::normal_distribution<double> timing(0.0, HUMAN_TIMING_SD);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  std::uniform_real_distribution<double> lateBy(0.07, 0.15);
  int presses = 0;
  auto add = [&](const Game::Note& part, bool held) {
    double press = part.EndTime();
    double release = press + (held ? static_cast<double>(part.NoteLength()) : TAP_LENGTH);
    if (human) {
      if (chance(rng) < HUMAN_MISS_CHANCE) return;
      const double error = chance(rng) < HUMAN_LATE_CHANCE ? lateBy(rng) : timing(rng);
      press += error;
      release = held ? release + timing(rng) : press + TAP_LENGTH;
      release = std::max(release, press + TAP_LENGTH);
    }
    actions.push_back({press, part.StringId(), true, presses});
    actions.push_back({release, part.StringId(), false, presses});
    ++presses;
  };
  auto held = [](const Game::Note& n) {
    return n.type == Game::NoteType::LongNote || n.type == Game::NoteType::JumpNoteStart;
  };
  for (const auto& note : model.Notes()) {
    if (const auto* chord = dynamic_cast<const Game::Chord*>(note.get())) {
      for (const auto& part : chord->notesList) add(*part, held(*part));
    } else {
      add(*note, held(*note));
    }
  }
  std::stable_sort(actions.begin(), actions.end(),
                   [](const Action& a, const Action& b) { return a.at < b.at; });
}

bool Autoplay::ButtonPoint(int lane, Engine::Vector2& out) const {
  Engine::GameObject* button = Engine::GameObject::Find("Guitar/String" + std::to_string(lane) + "/Button");
  const Engine::Camera* camera = Engine::Camera::Main();
  if (!button || !camera) return false;
  Engine::Vector2 offset{0, 0};
  if (const auto* box = button->GetComponent<Engine::BoxCollider2D>()) offset = box->Offset();
  const Engine::Vector3 world = button->transform()->TransformPoint({offset.x, offset.y, 0});
  const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
  out = {screen.x, screen.y};
  return true;
}

void Autoplay::Act(const Action& a) {
  if (a.lane < 0 || a.lane >= static_cast<int>(lanePress.size())) return;
  Engine::Vector2 at;
  if (!ButtonPoint(a.lane, at)) return;
  Engine::Runtime& runtime = Engine::Runtime::Current();
  const int pointer = 1 + a.lane;
  int& holder = lanePress[static_cast<std::size_t>(a.lane)];
  if (a.down) {
    // A person lifts the finger before pressing the same lane again.
    if (holder >= 0) runtime.PushEvent(Engine::PlatformEvent::PointerUp(pointer, at.x, at.y));
    runtime.PushEvent(Engine::PlatformEvent::PointerDown(pointer, at.x, at.y));
    holder = a.press;
  } else if (holder == a.press) {
    // The release of an earlier press whose lane was pressed again since does nothing: the
    // finger now there belongs to the later note.
    runtime.PushEvent(Engine::PlatformEvent::PointerUp(pointer, at.x, at.y));
    holder = -1;
  }
}

// A quick upward drag over the neck, which the guitar's swipe area takes as "use the power-up".
void Autoplay::SwipeForPowerUp() {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  if (swipeFrame < 0) {
    Engine::GameObject* area = Engine::GameObject::Find("Guitar/SwipeArea");
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!area || !camera) return;
    Engine::Vector2 offset{0, 0};
    if (const auto* box = area->GetComponent<Engine::BoxCollider2D>()) offset = box->Offset();
    const Engine::Vector3 screen =
        camera->WorldToScreenPoint(area->transform()->TransformPoint({offset.x, offset.y, 0}));
    swipeFrom = {screen.x, screen.y};
    runtime.PushEvent(Engine::PlatformEvent::PointerDown(SWIPE_POINTER, swipeFrom.x, swipeFrom.y));
    swipeFrame = 0;
    return;
  }
  ++swipeFrame;
  const float y = swipeFrom.y + SWIPE_PIXELS * static_cast<float>(swipeFrame) / 3.0f;
  if (swipeFrame < 3) {
    runtime.PushEvent(Engine::PlatformEvent::PointerMove(SWIPE_POINTER, swipeFrom.x, y));
  } else {
    runtime.PushEvent(Engine::PlatformEvent::PointerUp(SWIPE_POINTER, swipeFrom.x, y));
    swipeFrame = -1;
    ++powerUpsUsed;
  }
}

// "guitar-game: song clock 0.0167 s; lane buttons at 146,916 208,916 ...": window pixels from
// the top left, as a pointer outside the program addresses them. Then the clock alone once a
// second: it follows the audio device, which need not keep the wall clock's pace.
void Autoplay::AnnounceClock() {
  const double now = Engine::Time::UnscaledTime();
  if (announcedAt >= 0 && now - announcedAt < 1.0) return;
  std::string line = "guitar-game: song clock " + std::to_string(controller->SongTime()) + " s";
  if (announcedAt < 0) {
    line += "; lane buttons at";
    Engine::Vector2 at;
    for (int lane = 0; lane < static_cast<int>(lanePress.size()) && ButtonPoint(lane, at); ++lane) {
      const float fromTop = static_cast<float>(Engine::Screen::Height()) - at.y;
      line += " " + std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(fromTop));
    }
  }
  announcedAt = now;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// After every update, so the song clock read here is the one the next frame's presses are
// judged against.
void Autoplay::LateUpdate() {
  if (done) return;
  prompts->Update();
  if (!controller) controller = Engine::FindObjectOfType<Game::GameController>();
  if (!controller) return;
  Game::GameModel* model = controller->gameModel();
  if (!model) return;
  const auto state = model->GameState();
  if (planned && (state == Game::GameModel::GameStates::GameWin ||
                  state == Game::GameModel::GameStates::GameOver)) {
    const Engine::GameObject* result = Engine::GameObject::Find("WinView");
    const bool resultShown = (result && result->ActiveInHierarchy()) ||
                             state == Game::GameModel::GameStates::GameOver;
    if ((resultShown && !prompts->AnyOpen()) || ++framesAfterEnd >= FRAMES_AFTER_END) {
      done = true;
      if (quitWhenDone) Engine::Runtime::Current().Quit();
    }
    return;
  }
  if (!controller->IsGameRun()) return;
  if (announceClock && controller->SongTime() > 0) AnnounceClock();
  frameTimes.push_back(Engine::Time::UnscaledDeltaTime());
  planned = planned || !play;
  if (!play) return;
  if (!planned) {
    Plan(*model);
    planned = true;
  }
  const double clock = controller->SongTime();
  const double halfFrame = Engine::Time::UnscaledDeltaTime() / 2;
  while (next < actions.size() && clock >= actions[next].at - halfFrame) Act(actions[next++]);

  if (human) {
    // One swipe for each power-up that becomes ready; one that could not be used stays queued.
    const auto* powerUps = Engine::FindObjectOfType<Game::PowerUpsController>();
    const std::size_t queued = powerUps ? powerUps->Queue().size() : 0;
    if (swipeFrame >= 0) {
      SwipeForPowerUp();
      if (swipeFrame < 0) queuedAfterSwipe = queued;
    } else if (queued > queuedAfterSwipe) {
      SwipeForPowerUp();
    } else {
      queuedAfterSwipe = std::min(queuedAfterSwipe, queued);
    }
  }
}

}  // namespace Zorvan::GuitarGame
