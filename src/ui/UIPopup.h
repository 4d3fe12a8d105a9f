// The base of the game's popups: show and hide with their events. For now without animation.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Reflection.h"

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
  // The button a player taps to close the popup with its default answer (an alert's "OK" or
  // "cancel"); by default the popup itself when it is a button, as a popup closed by a tap
  // anywhere on it is. None when it has no such button.
  virtual Engine::GameObject* DefaultButton() const;

  // A popup's own close button calls Hide by name.
  void Reflect(Engine::Reflector& r) override {
    r.Method("Show", [this] { Show(); });
    r.Method("Hide", [this] { Hide(); });
  }

  void SendShowEvent();
  void SendHideEvent();
  void SendWillHideEvent();
};

}  // namespace Zorvan::GuitarGame::UI
