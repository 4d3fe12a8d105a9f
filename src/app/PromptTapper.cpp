// The autoplayer's hand for prompts: one look, one tap on the default button of the top one.
#include "app/PromptTapper.h"

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/InputInjection.h"
#include "engine/InterfaceDump.h"
#include "engine/Time.h"
#include "ui/UIPopupAnimate.h"

namespace Zorvan::GuitarGame {

static_assert(PromptTapper::HUMAN_PAUSE_MAX + PromptTapper::TAP_CLOSES_WITHIN <
                  UI::UIPopupAnimate::AUTO_HIDE_TIME,
              "a tap must come, and close its popup, before the popup closes itself");

void PromptTapper::Update() {
  const double now = Engine::Time::UnscaledTime();
  const std::vector<UI::UIPopup*> open = open_.List();
  for (auto it = seen_.begin(); it != seen_.end();) {
    if (std::find(open.begin(), open.end(), it->popup.Get()) != open.end()) {
      ++it;
      continue;
    }
    if (it->tappedAt >= 0 && now - it->tappedAt < TAP_CLOSES_WITHIN) ++closedByTap_;
    it = seen_.erase(it);
  }
  if (open.empty()) return;
  // Only the prompt on top can be seen whole and tapped; those under it wait for it to close.
  UI::UIPopup* top = open.back();
  auto seen = std::find_if(seen_.begin(), seen_.end(),
                           [top](const Seen& s) { return s.popup.Get() == top; });
  if (seen == seen_.end()) {
    Seen s;
    s.popup = top;
    s.shownAt = now;
    if (humanPauses_)
      s.pause =
          std::uniform_real_distribution<double>(HUMAN_PAUSE_MIN, HUMAN_PAUSE_MAX)(*humanPauses_);
    seen_.push_back(s);
    return;
  }
  if (seen->tappedAt >= 0 || now - seen->shownAt < seen->pause) return;
  Engine::GameObject* button = top->DefaultButton();
  const std::optional<Engine::Vector2> at = Engine::InputInjection::ScreenCenterOf(button);
  if (!at) return;
  Engine::InputInjection::TapAt(*at, POINTER);
  seen->tappedAt = now;
  taps_.push_back(
      {Engine::InterfaceDump::PathOf(*top->gameObject()), Engine::InterfaceDump::PathOf(*button)});
}

}  // namespace Zorvan::GuitarGame
