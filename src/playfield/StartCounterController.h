// The count-down view shown before a song starts or resumes; the game controller writes its
// digit. For now without its logo, sound and hide animation.
#pragma once

#include <string>

#include "engine/Component.h"

namespace Zorvan::GuitarGame::Game {

class StartCounterController : public Engine::Component {
 public:
  void Show(bool animate);
  void Hide(bool animate);
  bool IsShown() const { return isShown; }
  const std::string& Label() const { return label; }
  void SetLabel(std::string text) { label = std::move(text); }

 private:
  std::string label;
  bool isShown = false;
};

}  // namespace Zorvan::GuitarGame::Game
