// The popup announcing a new best score.
#pragma once

#include <string>

#include "ui/UIPopupAnimate.h"

namespace Zorvan::GuitarGame::Game {

class NewRecordView : public UI::UIPopupAnimate {
 public:
  // The score shown; a label once the interface canvas is in.
  std::string scoreText;

  void Show() override;
};

}  // namespace Zorvan::GuitarGame::Game
