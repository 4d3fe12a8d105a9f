// Closes the prompts that show during and after a song as a player would: after a look at the
// one on top, a tap on its default button where it shows on the screen, through the platform
// event queue. The result popups, alerts and tutorials all close this way.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "ui/OpenPopups.h"
#include "ui/UIPopup.h"

namespace Zorvan::GuitarGame {

class PromptTapper {
 public:
  // Real seconds a player looks at a prompt before tapping it; a human one varies.
  static constexpr double PAUSE = 1.0;
  static constexpr double HUMAN_PAUSE_MIN = 0.6;
  static constexpr double HUMAN_PAUSE_MAX = 1.6;
  // A prompt that closed this soon after its tap closed because of it: one that closes by
  // itself (the result popups) does so only some seconds later.
  static constexpr double TAP_CLOSES_WITHIN = 2.0;
  // The finger the taps use, apart from the lanes' and the swipe's.
  static constexpr int POINTER = 10;

  struct Tap {
    std::string prompt;  // the popup's path
    std::string button;  // the path of the button tapped
  };

  // With `humanPauses`, each pause is drawn from it; otherwise each is PAUSE.
  explicit PromptTapper(std::mt19937* humanPauses = nullptr) : humanPauses_(humanPauses) {}

  // Once a frame, after the frame's updates.
  void Update();
  // A prompt is open (shown and not yet hidden).
  bool AnyOpen() const { return !open_.List().empty(); }
  // Every tap, in order.
  const std::vector<Tap>& Taps() const { return taps_; }
  // Prompts that closed within TAP_CLOSES_WITHIN of their tap.
  int ClosedByTap() const { return closedByTap_; }

 private:
  struct Seen {
    Engine::Handle<UI::UIPopup> popup;
    double shownAt = 0;
    double tappedAt = -1;
    double pause = PAUSE;
  };

  UI::OpenPopups open_;
  std::vector<Seen> seen_;
  std::vector<Tap> taps_;
  int closedByTap_ = 0;
  std::mt19937* humanPauses_;
};

}  // namespace Zorvan::GuitarGame
