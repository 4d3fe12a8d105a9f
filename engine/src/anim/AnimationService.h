// The runtime's animation area: the players to advance each frame, and the clips and state
// machines loaded so far.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Runtime.h"

namespace Engine {
class Animation;
class Animator;
class AnimationClip;
class AnimatorController;
class Component;
}  // namespace Engine

namespace Engine::detail {

class AnimationService : public Runtime::Service {
 public:
  AnimationService();
  ~AnimationService() override;
  static AnimationService& Get() { return Runtime::Current().GetService<AnimationService>(); }

  // Players join while enabled on an active object.
  void Add(Animation& player);
  void Add(Animator& player);
  void Remove(const Component& player);

  // Loaded once per path; failures are remembered too, so a broken file is reported once.
  std::shared_ptr<AnimationClip> Clip(std::string_view path);
  std::shared_ptr<AnimatorController> Controller(std::string_view path);

 private:
  struct Entry {
    Handle<Component> component;
    Animation* animation = nullptr;
    Animator* animator = nullptr;
  };
  void Tick();

  Runtime* runtime_;
  int hookId_;
  std::vector<Entry> entries_;
  bool ticking_ = false;
  std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> controllers_;
};

// Reads a resource file without the cache.
std::shared_ptr<AnimationClip> ReadClipResource(std::string_view path);
std::shared_ptr<AnimatorController> ReadControllerResource(std::string_view path);

}  // namespace Engine::detail
