// The stand-in play action of the main menu.
#include "app/DirectStart.h"

#include "app/GameManager.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "savedata/Constants.h"

namespace Zorvan::GuitarGame {

// Turns a key, a pointer press or an elapsed delay into a single load of the game scene. Start
// marks the time the delay counts from, Update polls the triggers, and PlayBtnClick sets the flag
// that stops later ones.
ENGINE_REGISTER_COMPONENT(DirectStart);

void DirectStart::Start() {
  startTime = Engine::Time::UnscaledTime();
}

void DirectStart::Update() {
  if (started) return;
  bool pressed = Engine::Input::GetKeyDown(Engine::Key::Return) ||
                 Engine::Input::GetKeyDown(Engine::Key::Space);
  if (startOnPress) {
    for (const Engine::PlatformEvent& e : Engine::Runtime::Current().FrameEvents())
      pressed = pressed || e.type == Engine::PlatformEvent::Type::PointerDown;
  }
  // With autoStartTime 2 and a start at 10 s this is due from 12 s.
  const bool due = autoStartTime >= 0 && Engine::Time::UnscaledTime() - startTime >= autoStartTime;
  if (pressed || due) PlayBtnClick();
}

void DirectStart::PlayBtnClick() {
  if (started) return;
  started = true;
  GameManager::Instance()->LoadScene(Constants::SceneNames::GAME);
}

}  // namespace Zorvan::GuitarGame
