// The simple clip player: a list of clips, a default one played on enable, Play / Stop.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimatorUpdateMode.h"
#include "engine/ClipPlayback.h"
#include "engine/Component.h"

namespace Engine {

namespace detail {
class AnimationService;
}

class Animation : public Component {
 public:
  // The default clip, played by Play() and on enable when PlayAutomatically.
  const std::shared_ptr<AnimationClip>& Clip() const { return clip; }
  void SetClip(std::shared_ptr<AnimationClip> c) { clip = std::move(c); }
  const std::vector<std::shared_ptr<AnimationClip>>& Clips() const { return clips; }
  void AddClip(std::shared_ptr<AnimationClip> c);
  // The clip of that name among the default clip and the list; none when absent.
  AnimationClip* GetClip(std::string_view name) const;
  bool PlayAutomatically() const { return playAutomatically; }
  void SetPlayAutomatically(bool on) { playAutomatically = on; }
  AnimatorUpdateMode UpdateMode() const { return updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }

  // Plays the default clip, or the named one, from its start (a clip already playing starts
  // over). False, with a warning, when there is no such clip.
  bool Play();
  bool Play(std::string_view clipName);
  // Stops where it is: the animated values keep what they were last given.
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view clipName) const;
  // Time into the clip playing (or last played), in seconds.
  double Time() const { return playback_.Time(); }

  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::AnimationService;
  bool PlayClip(const std::shared_ptr<AnimationClip>& c);
  void Advance(float dt);

  std::shared_ptr<AnimationClip> clip;
  std::vector<std::shared_ptr<AnimationClip>> clips;
  bool playAutomatically = true;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  ClipPlayback playback_;
  bool playing_ = false;
  std::vector<const AnimationClip*> warned_;
};

}  // namespace Engine
