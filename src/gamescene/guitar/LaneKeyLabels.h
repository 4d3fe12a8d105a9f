// Names each lane's key on its hit button while the lanes are played on the keyboard.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Reflection.h"
#include "engine/Text.h"

namespace Zorvan::GuitarGame::Game {

class GuitarController;

class LaneKeyLabels : public Engine::Component {
 public:
  // Authored: one label, a plate with a "Key" text child, copied once per lane and placed on
  // the lane's button.
  Engine::Handle<Engine::UI::Image> labelTemplate;

  // The keyboard is in use from the start where the lanes have keys, until a finger or the
  // mouse presses, and again from the next lane key.
  bool KeyboardInUse() const { return keyboardInUse; }
  int LabelCount() const { return static_cast<int>(labels.size()); }
  // Lane i's label and the text on it; none for a lane without one.
  Engine::UI::Image* Label(int lane) const;
  Engine::UI::Text* LabelText(int lane) const;

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Start() override;
  // After the camera's refit (the labels run last), so that they follow the buttons on the frame
  // the buttons move.
  void LateUpdate() override;

 private:
  void ReadInput();
  void Place();

  Engine::Handle<GuitarController> guitar;
  std::vector<Engine::Handle<Engine::UI::Image>> labels;
  bool keyboardInUse = false;
};

}  // namespace Zorvan::GuitarGame::Game
