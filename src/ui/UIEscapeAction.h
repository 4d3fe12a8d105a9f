// The back key as one class-wide event; one of these in each scene drives it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Zorvan::GuitarGame::UI {

class UIEscapeAction : public Engine::Component {
 public:
  using EscapeAction = Engine::Event<>::Handler;

  // Raised in the frame in which the back key is released.
  static inline Engine::Event<> OnEscape;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Enabled drivers, oldest first: only the oldest raises the event.
  static inline std::vector<UIEscapeAction*> drivers;
};

}  // namespace Zorvan::GuitarGame::UI
