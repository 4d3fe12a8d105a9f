// Advances every running clip player and state machine in the animation phase of the frame,
// after the routines and before the late updates.
#include "AnimationService.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Time.h"

namespace Engine::detail {

// Keeps the list of running players and advances each live, enabled one once per frame, through a
// hook that is registered on construction and removed on destruction. An entry pairs a handle,
// which tells whether the component still exists, with one typed pointer that selects the Advance
// to call. Clips and state machines are looked up by path in two maps, which are filled on first
// request.
AnimationService::AnimationService() : runtime_(&Runtime::Current()) {
  hookId_ = runtime_->AddFrameHook(FramePhase::Animation, [this] { Tick(); });
}

AnimationService::~AnimationService() { runtime_->RemoveFrameHook(hookId_); }

void AnimationService::Add(Animation& player) { entries_.push_back({&player, &player, nullptr}); }
void AnimationService::Add(Animator& player) { entries_.push_back({&player, nullptr, &player}); }

// Blanks the matching entries at once but erases them only outside a tick. Erasing during the pass
// would shift later entries under the running index, so one would be skipped and the saved count
// would overrun the list.
void AnimationService::Remove(const Component& player) {
  for (Entry& e : entries_) {
    if (e.animation == &player || e.animator == &player) e = Entry{};
  }
  if (!ticking_) {
    std::erase_if(entries_, [](const Entry& e) { return !e.animation && !e.animator; });
  }
}

void AnimationService::Tick() {
  ticking_ = true;
  float scaled = Time::DeltaTime();
  float unscaled = Time::UnscaledDeltaTime();
  // Players added by an event during this pass wait for the next frame.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy, because Advance can reach game code through clip events, and a player added there
    // may reallocate the vector.
    Entry e = entries_[i];
    Component* c = e.component.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (e.animator) {
      e.animator->Advance(e.animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    } else if (e.animation) {
      e.animation->Advance(e.animation->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
  }
  ticking_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.animation && !e.animator; });
}

std::shared_ptr<AnimationClip> AnimationService::Clip(std::string_view path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<AnimationClip> clip = ReadClipResource(path);
  clips_.emplace(std::string(path), clip);
  return clip;
}

std::shared_ptr<AnimatorController> AnimationService::Controller(std::string_view path) {
  auto it = controllers_.find(path);
  if (it != controllers_.end()) return it->second;
  std::shared_ptr<AnimatorController> controller = ReadControllerResource(path);
  controllers_.emplace(std::string(path), controller);
  return controller;
}

}  // namespace Engine::detail
