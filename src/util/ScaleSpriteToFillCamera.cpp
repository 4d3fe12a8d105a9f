// Scaling a background up to the view.
#include "util/ScaleSpriteToFillCamera.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

// Centres the object, then enlarges it in two passes, to the view's height and then to its width,
// measuring the renderer's world bounds before each. It runs on waking and on request.
ENGINE_REGISTER_COMPONENT(ScaleSpriteToFillCamera);

namespace {
bool Measurable(float size) {
  return size > 0 && std::isfinite(size);
}
}  // namespace

void ScaleSpriteToFillCamera::ScaleToFillCamera() {
  if (!_renderer) _renderer = GetComponent<Engine::Renderer>();
  Engine::Camera* camera = Engine::Camera::Main();
  if (!_renderer || !camera) {
    Engine::Log::Warning("ScaleSpriteToFillCamera needs a renderer and a main camera: " +
                         gameObject()->name());
    return;
  }
  Engine::Transform* t = transform();
  const Engine::Vector3 position = t->Position();
  t->SetPosition({0, 0, position.z});
  const float viewHeight = 2 * camera->OrthographicSize();
  const float viewWidth = viewHeight * camera->aspect();
  const Engine::Vector3 scale = t->LocalScale();
  float c = scale.y, e = scale.x;

  height = _renderer->bounds().size().y;
  // A renderer with nothing to show (its picture missing) has no size to scale from.
  if (!Measurable(height)) {
    Engine::Log::Warning("ScaleSpriteToFillCamera cannot measure " + gameObject()->name() +
                         ": it shows nothing");
    return;
  }
  if (viewHeight > height) {
    c = c * viewHeight / height;
    t->SetLocalScale({c, c, scale.z});
    e = c;
  }
  // Measured again because the height pass may have widened the sprite. For a 4 by 4 sprite at
  // scale 1 in a view 20 wide and 10 high, the first pass gives scale 2.5 and width 10, the second
  // 5 and width 20.
  width = _renderer->bounds().size().x;
  if (Measurable(width) && viewWidth > width) {
    c = c * viewWidth / width;
    t->SetLocalScale({c, c, scale.z});
    e = c;
  }
  // If neither pass enlarged it, x and y are still the authored values, even when they differ.
  t->SetLocalScale({e, c, 1});
}

}  // namespace Zorvan::Utils
