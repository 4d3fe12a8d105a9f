// The count-down view shown before a song starts or resumes; the game controller writes its
// digit. It runs on unscaled time, while the game is halted.
#pragma once

#include <string>

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "util/ColorUIAnimation.h"

namespace Zorvan::GuitarGame::Game {

class StartCounterController : public Engine::Component {
 public:
  static constexpr float LOGO_FADE_TIME = 0.5f;
  static constexpr float LOGO_DELAY = 2.5f;

  Engine::Handle<Engine::UI::Text> label;
  Engine::Handle<Utils::ColorUIAnimation> logoAnimation;
  Engine::UI::Image* bg = nullptr;
  Engine::Color bgBaseColor;
  Engine::Color hideColor{1, 1, 1, 0};
  Engine::AudioSource* audioSource = nullptr;
  bool isHide = false;

  void Show(bool animate);
  void Hide(bool animate);
  // The hide animation's end hook.
  void OnHideAnimationEnd();

  bool IsShown() const { return isShown; }
  // The digit shown; kept also without a label object.
  const std::string& Label() const { return labelText; }
  void SetLabel(std::string text);

  void Reflect(Engine::Reflector& r) override {
    r.Field("label", label);
    r.Field("logoAnimation", logoAnimation);
    r.Field("isHide", isHide);
    r.Method("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::Routine LogoDelay();
  Engine::Animation* Anim();

  std::string labelText;
  bool isShown = false;
  Engine::Animation* anim = nullptr;
};

}  // namespace Zorvan::GuitarGame::Game
