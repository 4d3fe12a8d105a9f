// The result view of a song. For now it only shows, hides and has the result stored.
#pragma once

#include "engine/Component.h"

namespace Zorvan::GuitarGame::Game {

class WinView : public Engine::Component {
 public:
  // Shows the view (if hidden), then has the game controller store the song's result.
  void Show();
  void Hide();
  bool IsHide() const { return isHide; }

 protected:
  void Awake() override;

 private:
  bool isHide = true;
};

}  // namespace Zorvan::GuitarGame::Game
