// A popup that hides itself after 5 s of real time, with an animated hide: "will hide" when the
// hide starts, the hide events when its "HideAnimation" state ends.
#pragma once

#include <memory>

#include "engine/AudioSource.h"
#include "engine/Routine.h"
#include "ui/UIPopup.h"

namespace Zorvan::GuitarGame::UI {

class UIPopupAnimate : public UIPopup {
 public:
  static constexpr float AUTO_HIDE_TIME = 5.0f;

  std::shared_ptr<Engine::AudioClip> slideSound;
  std::shared_ptr<Engine::AudioClip> riffSound;

  void Show() override;
  void Hide() override;
  virtual void StartHideAnimation();
  // The animation event at the end of "HideAnimation".
  void AnimatorEdnHideAnimation();

  void Reflect(Engine::Reflector& r) override {
    UIPopup::Reflect(r);
    r.Field("slideSound", slideSound);
    r.Field("riffSound", riffSound);
    r.Method("AnimatorEdnHideAnimation", [this] { AnimatorEdnHideAnimation(); });
  }

 private:
  Engine::Routine AutoHide();
};

}  // namespace Zorvan::GuitarGame::UI
