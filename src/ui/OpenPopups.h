// The popups shown and not hidden since, newest last, kept from the popups' class-wide show and
// hide events: the one on top is what a player sees first and what the back key closes.
#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/UIPopup.h"

namespace Zorvan::GuitarGame::UI {

class OpenPopups {
 public:
  OpenPopups();
  ~OpenPopups();
  OpenPopups(const OpenPopups&) = delete;
  OpenPopups& operator=(const OpenPopups&) = delete;

  // Newest last; a popup whose object was deactivated or destroyed behind its back (a scene
  // change, a view switching its overlays off) is no longer open.
  std::vector<UIPopup*> List() const;

 private:
  std::vector<Engine::Handle<UIPopup>> shown_;
  Engine::Subscription showSubscription_, hideSubscription_;
};

}  // namespace Zorvan::GuitarGame::UI
