// Open popups from the class-wide show and hide events.
#include "ui/OpenPopups.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace Zorvan::GuitarGame::UI {

OpenPopups::OpenPopups() {
  // A popup shown again moves to the top.
  showSubscription_ = UIPopup::OnViewShowStatic.Add([this](UIPopup* popup) {
    std::erase_if(shown_,
                  [popup](const Engine::Handle<UIPopup>& p) { return !p || p.Get() == popup; });
    shown_.emplace_back(popup);
  });
  hideSubscription_ = UIPopup::OnViewHideStatic.Add([this](UIPopup* popup) {
    std::erase_if(shown_,
                  [popup](const Engine::Handle<UIPopup>& p) { return !p || p.Get() == popup; });
  });
}

OpenPopups::~OpenPopups() {
  UIPopup::OnViewShowStatic.Remove(showSubscription_);
  UIPopup::OnViewHideStatic.Remove(hideSubscription_);
}

std::vector<UIPopup*> OpenPopups::List() const {
  std::vector<UIPopup*> open;
  for (const Engine::Handle<UIPopup>& p : shown_) {
    // The show event comes before the popup's object is activated: one that is still inactive
    // by the time anyone asks was switched off without hiding.
    if (UIPopup* popup = p.Get(); popup && popup->gameObject()->ActiveInHierarchy())
      open.push_back(popup);
  }
  return open;
}

}  // namespace Zorvan::GuitarGame::UI
