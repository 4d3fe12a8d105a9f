// What a player sees and can tap right now, as data: the active scene, the open popups, and
// every visible interface element and pickable world object in drawing order, with its text,
// its box in window pixels and its state. Scripts and tests read screens through it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {

class GameObject;

struct InterfaceElement {
  // The object's names from its scene root, joined by "/": what `GameObject::Find` and a
  // script's `tap` take.
  std::string path;
  // "text", "button", "toggle", "image", "input" or "collider".
  std::string kind;
  // A label's lines as drawn (markup left out, wrapped lines joined by "\n"); a button's or
  // toggle's labels joined by " "; an input field's value.
  std::string text;
  // Window pixels from the top-left corner, y down: the left, top, width and height.
  Rect rect;
  bool interactable = false;
  std::optional<bool> isOn;  // toggles only
  std::string sprite;        // the picture's name; empty without one
};

struct InterfaceSnapshot {
  std::string scene;
  int screenWidth = 0, screenHeight = 0;
  // Paths of the open popups, newest last.
  std::vector<std::string> popups;
  std::vector<InterfaceElement> elements;
};

class InterfaceDump {
 public:
  // The engine has no notion of popups: the game tells which are open, newest last.
  using PopupLister = std::function<std::vector<std::string>()>;
  static void SetPopupLister(PopupLister lister);

  // The live runtime's screen as it stands (layouts solved first).
  static InterfaceSnapshot Take();
  // The snapshot as JSON text: one element a line, so that dumps compare line by line.
  static std::string ToJson(const InterfaceSnapshot& snapshot);
  // Take, then write the JSON to `file`; false (and an error logged) when it cannot be written.
  static bool Write(const std::string& file);

  static std::string PathOf(const GameObject& object);
};

}  // namespace Engine
