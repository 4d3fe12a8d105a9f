// Works a panel's buttons with the keyboard: the arrow keys move a highlight from button to
// button, Return presses the highlighted one, as a tap or a click on it would.
#pragma once

#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Reflection.h"
#include "engine/Sprite.h"

namespace Zorvan::GuitarGame::UI {

class KeyboardButtonFocus : public Engine::Component {
 public:
  // How far the highlight reaches beyond the highlighted button, in canvas units.
  static constexpr float FRAME_MARGIN = 8.f;

  // Authored: the button highlighted when the panel opens (else its first button) and the
  // picture of the highlight, drawn over the button.
  Engine::Handle<Engine::UI::Button> firstSelected;
  std::shared_ptr<Engine::Sprite> focusSprite;

  // The highlighted button; none when the panel has no button that can be pressed.
  Engine::UI::Button* Focused() const { return focused.Get(); }
  // The highlight's picture object (a child of the highlighted button while shown).
  Engine::UI::Image* Frame() const { return frame.Get(); }
  // The panel's buttons that can be pressed now, in the order the arrows go through them.
  std::vector<Engine::UI::Button*> Buttons() const;

  void Reflect(Engine::Reflector& r) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Move(int step);
  void Focus(Engine::UI::Button* button);

  Engine::Handle<Engine::UI::Button> focused;
  Engine::Handle<Engine::UI::Image> frame;
};

}  // namespace Zorvan::GuitarGame::UI
