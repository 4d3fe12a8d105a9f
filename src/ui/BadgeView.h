// One badge (star or perfect mark) of the result view: on or off, switched on with or without
// its pop-in.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace Zorvan::GuitarGame::UI {

class BadgeView : public Engine::Component {
 public:
  static constexpr float SHOW_DURATION = 0.3f;

  // The lit picture; the badge's own object stays as the empty slot.
  Engine::Handle<Engine::GameObject> onObject;

  void SwitchOn(bool animate);
  void SwitchOff();
  bool IsOn() const { return isOn; }

  void Reflect(Engine::Reflector& r) override { r.Field("onObject", onObject); }

 protected:
  void Awake() override;

 private:
  Engine::Routine PopIn();
  bool isOn = false;
};

}  // namespace Zorvan::GuitarGame::UI
