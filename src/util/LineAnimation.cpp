// The scrolling offset of a line's texture.
#include "util/LineAnimation.h"

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

// Takes a material once at the start, then shifts its texture a little further each frame; without
// one it warns once and stays idle.
ENGINE_REGISTER_COMPONENT(LineAnimation);

void LineAnimation::Start() {
  if (material) return;
  if (auto* line = GetComponent<Engine::LineRenderer>())
    material = line->material();
  else if (auto* mesh = GetComponent<Engine::MeshRenderer>())
    material = mesh->material();
  if (!material)
    Engine::Log::Warning("LineAnimation has no material on object: " + gameObject()->name());
}

void LineAnimation::Update() {
  if (!material) return;
  offset += Engine::Time::DeltaTime() * speed;
  material->SetTextureOffset({offset, 0});
  // Adding WRAP instead of resetting to 0 keeps the overshoot: −20.03 becomes −0.03, so the scroll
  // does not jerk.
  if (offset <= -WRAP) offset += WRAP;
}

}  // namespace Zorvan::Utils
