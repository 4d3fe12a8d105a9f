// Input scripts at run time: lines due at the end of a frame run in their order; holds are
// released when their time is up.
#include "engine/InputScriptRunner.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/InputInjection.h"
#include "engine/InterfaceDump.h"
#include "engine/Log.h"
#include "engine/ScreenBounds.h"
#include "engine/Screenshot.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Engine {
namespace {

// A line is due in the frame nearest to its time, so a frame step that lands a hair before
// the time (1/60 s steps never add up exactly) does not push it a frame later.
bool Due(double at) {
  return Time::UnscaledTime() >= at - Time::UnscaledDeltaTime() / 2;
}

// The first object at the path as `GameObject::Find` reads it, active or not.
GameObject* FindEvenInactive(std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  GameObject* found = nullptr;
  detail::ForEachLoadedObject([&](GameObject& go) {
    if (found || go.name() != first) return;
    if (slash == std::string_view::npos) {
      found = &go;
    } else if (Transform* t = go.transform()->Find(path.substr(slash + 1))) {
      found = t->gameObject();
    }
  });
  return found;
}

// The object at a path as `GameObject::Find` reads it, or why there is none to tap there:
// missing, inactive, or not on the screen.
GameObject* Tappable(const std::string& path, std::string& why) {
  GameObject* object = GameObject::Find(path);
  if (!object) {
    why = FindEvenInactive(path) ? "is inactive" : "does not exist";
    return nullptr;
  }
  if (!ScreenBounds::Of(object)) {
    why = "has no layout rectangle or 2D box on the screen";
    return nullptr;
  }
  const std::optional<Vector2> center = ScreenBounds::CenterOf(object);
  if (!center || !ScreenBounds::ScreenRect().Contains(*center)) {
    why = "is off screen";
    return nullptr;
  }
  return object;
}

}  // namespace

InputScriptRunner::InputScriptRunner() {
  hook_ = Runtime::Current().AddFrameHook(FramePhase::EndOfFrame, [this] { Frame(); });
}

InputScriptRunner::~InputScriptRunner() {
  if (auto* r = Runtime::CurrentOrNull()) r->RemoveFrameHook(hook_);
}

InputScriptRunner& InputScriptRunner::Get() {
  return Runtime::Current().GetService<InputScriptRunner>();
}

void InputScriptRunner::Play(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  holds_.clear();
  failure_.clear();
}

const InputCommand* InputScriptRunner::NextCommand() const {
  if (!script_ || Failed() || next_ >= script_->Commands().size()) return nullptr;
  return &script_->Commands()[next_];
}

bool InputScriptRunner::Done() const {
  return !NextCommand() && holds_.empty();
}

Vector2 InputScriptRunner::FromWindow(Vector2 p) {
  return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

void InputScriptRunner::Fail(const InputCommand& c, const std::string& why) {
  failure_ = script_->FileName() + ":" + std::to_string(c.line) + ": " + why;
  Log::Error("Input script stopped: " + failure_);
  Runtime::Current().Quit();
}

std::optional<Vector2> InputScriptRunner::PressPoint(const InputCommand& c) {
  if (c.kind == InputCommand::Kind::TapAt || c.kind == InputCommand::Kind::HoldAt)
    return FromWindow(c.from);
  std::string why;
  GameObject* object = Tappable(c.argument, why);
  if (!object) {
    Fail(c, (c.kind == InputCommand::Kind::Tap ? "tap " : "hold ") + c.argument + ": the object " +
                why);
    return std::nullopt;
  }
  return ScreenBounds::CenterOf(object);
}

void InputScriptRunner::Run(const InputCommand& c) {
  const int pointer = POINTER_ID_BASE + static_cast<int>(next_);
  switch (c.kind) {
    case InputCommand::Kind::Tap:
    case InputCommand::Kind::TapAt:
      if (std::optional<Vector2> at = PressPoint(c)) InputInjection::TapAt(*at, pointer);
      break;
    case InputCommand::Kind::Hold:
    case InputCommand::Kind::HoldAt:
      if (std::optional<Vector2> at = PressPoint(c)) {
        InputInjection::PointerDown(pointer, *at);
        holds_.push_back({pointer, *at, Time::UnscaledTime() + c.seconds});
      }
      break;
    case InputCommand::Kind::Swipe:
      InputInjection::Swipe(FromWindow(c.from), FromWindow(c.to), c.seconds, pointer);
      break;
    case InputCommand::Kind::Key:
      InputInjection::KeyPress(c.key);
      break;
    case InputCommand::Kind::Screenshot:
      if (!Screenshot::Capture(c.argument))
        Fail(c, "screenshot " + c.argument + ": the picture could not be written");
      break;
    case InputCommand::Kind::Dump:
      if (!InterfaceDump::Write(c.argument))
        Fail(c, "dump " + c.argument + ": the file could not be written");
      break;
    case InputCommand::Kind::Quit:
      Runtime::Current().Quit();
      break;
  }
}

void InputScriptRunner::Frame() {
  for (auto it = holds_.begin(); it != holds_.end();) {
    if (!Due(it->until)) {
      ++it;
      continue;
    }
    InputInjection::PointerUp(it->pointerId, it->at);
    it = holds_.erase(it);
  }
  while (const InputCommand* c = NextCommand()) {
    if (!Due(c->at)) break;
    Run(*c);
    ++next_;
  }
}

}  // namespace Engine
