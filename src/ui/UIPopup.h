// The base of the game's popups: show and hide with their events. For now without animation.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace Zorvan::GuitarGame::UI {

class UIPopup : public Engine::Component {
 public:
  using UIPopupAction = Engine::Event<UIPopup*>::Handler;

  // Raised when an animated hide starts.
  Engine::Event<UIPopup*> OnViewWillHide;
  Engine::Event<UIPopup*> OnViewHide;
  Engine::Event<UIPopup*> OnViewShow;
  static inline Engine::Event<UIPopup*> OnViewHideStatic;
  static inline Engine::Event<UIPopup*> OnViewShowStatic;

  virtual void Show();
  virtual void Hide();
  virtual void AnimatorOnEndShowAnimation() {}

  void SendShowEvent();
  void SendHideEvent();
  void SendWillHideEvent();
};

}  // namespace Zorvan::GuitarGame::UI
