// The simple clip player.
#include "engine/Animation.h"

#include "AnimationService.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Plays one clip at a time on its object, taken from the default clip or the list. Enabling adds
// the component to AnimationService and disabling removes it, while Advance moves the playback on
// by a time step. Starting a clip sets playing_, Stop resets both flag and playback, and a clip
// that plays once clears only the flag at its end.
ENGINE_REGISTER_COMPONENT(Animation);

void Animation::Reflect(Reflector& r) {
  r.Field("clip", clip);
  r.Field("clips", clips);
  r.Field("playAutomatically", playAutomatically);
  r.Field("updateMode", updateMode);
  // One operation for authored calls: without an argument it plays the default clip.
  r.Method<std::string>("Play", [this](std::string name) {
    if (name.empty()) Play();
    else Play(name);
  });
  r.Method("Stop", [this] { Stop(); });
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c) {
  if (c) clips.push_back(std::move(c));
}

// The default clip is tried first, so it wins over a list entry of the same name; null entries are
// skipped.
AnimationClip* Animation::GetClip(std::string_view name) const {
  if (clip && clip->Name() == name) return clip.get();
  for (const auto& c : clips) {
    if (c && c->Name() == name) return c.get();
  }
  return nullptr;
}

bool Animation::PlayClip(const std::shared_ptr<AnimationClip>& c) {
  playback_.Start(c, *gameObject(), warned_);
  playing_ = true;
  return true;
}

bool Animation::Play() {
  if (!clip) {
    Log::Warning("Animation on '" + gameObject()->name() + "' has no default clip to play");
    return false;
  }
  return PlayClip(clip);
}

bool Animation::Play(std::string_view clipName) {
  if (clip && clip->Name() == clipName) return PlayClip(clip);
  for (const auto& c : clips) {
    if (c && c->Name() == clipName) return PlayClip(c);
  }
  Log::Warning("Animation on '" + gameObject()->name() + "' has no clip named '" + std::string(clipName) + "'");
  return false;
}

void Animation::Stop() {
  playing_ = false;
  playback_.Clear();
}

bool Animation::IsPlaying(std::string_view clipName) const {
  return playing_ && playback_.Clip() && playback_.Clip()->Name() == clipName;
}

void Animation::OnEnable() {
  detail::AnimationService::Get().Add(*this);
  // Testing the clip here keeps Play from warning about objects that simply have no default.
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() { detail::AnimationService::Get().Remove(*this); }

void Animation::Advance(float dt) {
  if (!playing_) return;
  // Taken before the step because an event run during it may start another clip; the changed
  // generation then keeps the end test below from stopping the new one.
  std::uint32_t generation = playback_.Generation();
  playback_.Advance(dt, *this);
  // A clip that plays once is done at its end, unless one of its events played something else.
  if (playback_.Generation() == generation && playback_.ReachedEnd() &&
      playback_.Clip()->WrapMode() == AnimationWrapMode::Once) {
    playing_ = false;
  }
}

}  // namespace Engine
