// Desktop play on the keyboard: keys bound to lanes act as pointers pressed at the lanes' screen
// positions, which the guitar provides per lane. The engine reports the keys; the lanes are the
// game's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace Zorvan::GuitarGame::Game {

class KeyboardLanes {
 public:
  // Pointer id of lane i's key: POINTER_ID_BASE + i (beyond any finger id).
  static constexpr int POINTER_ID_BASE = 2000000;

  // Key i presses lane i. Default D F J K L.
  static std::vector<Engine::Key> Bindings();
  static void SetBindings(std::vector<Engine::Key> keys);
  // The binding as a setting text: key names separated by spaces ("D F J K L"). False (and
  // the binding unchanged) when a name is not a key.
  static bool SetBindingsFromText(std::string_view text);
  static std::string BindingsText();

  // Where lane i is on the screen, in pixels with y up; none while the lane cannot be pressed.
  using PositionFn = std::function<std::optional<Engine::Vector2>()>;
  static void SetLanePosition(int lane, PositionFn position);
  static void ClearLanePosition(int lane);
  static void ClearAllLanePositions();
  static std::optional<Engine::Vector2> LanePosition(int lane);
  static std::optional<int> LaneOfKey(Engine::Key key);

  // On by default except on mobile platforms.
  static bool Enabled();
  static void SetEnabled(bool enabled);
};

}  // namespace Zorvan::GuitarGame::Game
