// Components the animation tests animate and call: a stand-in for a drawing component with
// colour, fill and flag fields, and a receiver that records the operations animation events call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace AnimTest {

class AnimTint : public Engine::Component {
 public:
  Engine::Color color{1, 1, 1, 1};
  float fillAmount = 1;
  bool glow = false;
  Engine::Vector2 anchoredPosition{};
  Engine::Vector3 punch{};
  int count = 0;  // not a kind a clip can drive
  void Reflect(Engine::Reflector& r) override {
    r.Field("color", color);
    r.Field("fillAmount", fillAmount);
    r.Field("glow", glow);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("punch", punch);
    r.Field("count", count);
  }
};

// Records "Name" or "Name(arg)" for each call; `onCall` lets a test act inside an event.
class AnimReceiver : public Engine::Component {
 public:
  std::vector<std::string> calls;
  std::function<void(const std::string&)> onCall;
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
  void Reflect(Engine::Reflector& r) override {
    for (const char* name : {"OnStopAnimation", "OnBonusAnimationEnd", "AnimatorEndShowAnimation",
                             "OnHideAnimationEnd", "Tick", "Start0", "Half", "End"}) {
      r.Method(name, [this, name] { Note(name); });
    }
    r.Method<int>("Add", [this](int v) { Note("Add(" + std::to_string(v) + ")"); });
    r.Method<std::string>("Say", [this](std::string s) { Note("Say(" + s + ")"); });
  }

 private:
  void Note(const std::string& call) {
    calls.push_back(call);
    if (onCall) onCall(call);
  }
};

}  // namespace AnimTest
