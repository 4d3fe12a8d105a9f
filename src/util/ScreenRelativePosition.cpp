// Placing an object against the camera's view edges, and when to place it again.
#include "util/ScreenRelativePosition.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

// Places the object from the camera's view, its margins and its renderer's bounds. LateUpdate and
// the coroutine begun in Start both go through CheckIfTransform, which compares the settings and
// camera with those kept from the last placement and calls TransformPosition only on a difference
// or when nothing was placed yet. RefreshPosition skips that comparison. Unless
// enabledWhilePlaying is set, LateUpdate switches the component off after its first run, which
// leaves the later check to the coroutine.
ENGINE_REGISTER_COMPONENT(ScreenRelativePosition);

void ScreenRelativePosition::Reflect(Engine::Reflector& r) {
  r.Field("_renderer", _renderer);
  r.Field("enabledWhilePlaying", enabledWhilePlaying);
  r.Field("horizontalEdge", horizontalEdge);
  r.Field("horizontalMargin", horizontalMargin);
  r.Field("verticalMargin", verticalMargin);
  r.Field("verticalEdge", verticalEdge);
  r.Method("RefreshPosition", [this] { RefreshPosition(); });
}

void ScreenRelativePosition::Awake() {
  if (!_renderer) _renderer = GetComponent<Engine::Renderer>();
}

void ScreenRelativePosition::Start() {
  StartCoroutine(CheckAfterSettling());
}

Engine::Routine ScreenRelativePosition::CheckAfterSettling() {
  co_await Engine::EndOfFrame();
  co_await Engine::WaitSeconds(1);
  CheckIfTransform();
}

void ScreenRelativePosition::LateUpdate() {
  CheckIfTransform();
  if (!enabledWhilePlaying) SetEnabled(false);
}

void ScreenRelativePosition::RefreshPosition() {
  // Looked up here too, since a caller may ask for a placement before Awake has run.
  if (!_renderer) _renderer = GetComponent<Engine::Renderer>();
  TransformPosition();
}

bool ScreenRelativePosition::FindCamera() {
  // The search is repeated on each call while no camera is held, so one that appears later is
  // picked up; the warning is still given only once.
  if (!mainCamera) {
    mainCamera = Engine::Camera::Main();
    cameraTransform = mainCamera ? mainCamera->transform() : nullptr;
  }
  if (!mainCamera && !warnedNoCamera) {
    warnedNoCamera = true;
    Engine::Log::Warning("ScreenRelativePosition finds no main camera for object: " +
                         gameObject()->name());
  }
  return static_cast<bool>(mainCamera);
}

void ScreenRelativePosition::CheckIfTransform() {
  if (!FindCamera()) return;
  const bool settingsChanged = horizontalEdge != _horizontalEdge || verticalEdge != _verticalEdge ||
                               horizontalMargin != _horizontalMargin ||
                               verticalMargin != _verticalMargin;
  // The object's own bounds are not compared, so after a change of its size alone RefreshPosition
  // is the call that places it again.
  const bool cameraChanged = cameraTransform->Position() != cameraPosition ||
                             mainCamera->OrthographicSize() != cameraSize ||
                             mainCamera->aspect() != cameraAspect;
  if (!placed || settingsChanged || cameraChanged) TransformPosition();
}

void ScreenRelativePosition::TransformPosition() {
  if (!FindCamera()) return;
  // Everything CheckIfTransform compares is stored here, so a new setting added to one must be
  // added to the other, or its changes go unnoticed.
  placed = true;
  _horizontalEdge = horizontalEdge;
  _verticalEdge = verticalEdge;
  _horizontalMargin = horizontalMargin;
  _verticalMargin = verticalMargin;
  cameraSize = mainCamera->OrthographicSize();
  cameraPosition = cameraTransform->Position();
  cameraAspect = mainCamera->aspect();
  const float halfHeight = cameraSize, halfWidth = cameraAspect * cameraSize;

  newPosition = transform()->Position();
  // Without a renderer the bounds fields keep their earlier values, zero at first, and the margin
  // then applies to the object's position itself.
  if (_renderer) {
    const Engine::Bounds bounds = _renderer->bounds();
    leftX = bounds.min().x;
    rightX = bounds.max().x;
    centerX = bounds.center.x;
    bottomY = bounds.min().y;
    topY = bounds.max().y;
    centerY = bounds.center.y;
  }
  switch (horizontalEdge) {
    case HorizontalEdge::CENTER:
      newPosition.y = horizontalMargin;
      break;
    case HorizontalEdge::BOTTOM:
      // Only the distance from centre to edge matters, so the object's present place cancels out.
      // With size 5, margin 1 and bounds from y 2 to 4, this gives 1 - 5 - 2 + 3 = -3: the lower
      // edge lands at -4, 1 above the view's bottom at -5.
      newPosition.y = horizontalMargin - halfHeight - bottomY + centerY;
      break;
    case HorizontalEdge::TOP:
      newPosition.y = halfHeight - horizontalMargin - topY + centerY;
      break;
    case HorizontalEdge::NONE:
      break;
  }
  switch (verticalEdge) {
    case VerticalEdge::CENTER:
      newPosition.x = verticalMargin;
      break;
    case VerticalEdge::RIGHT:
      // With a half-width of 10, margin 1 and bounds from x 0 to 4, this gives 10 - 1 - 4 + 2 = 7,
      // so the right edge lands at 9.
      newPosition.x = halfWidth - verticalMargin - rightX + centerX;
      break;
    case VerticalEdge::LEFT:
      newPosition.x = verticalMargin - halfWidth - leftX + centerX;
      break;
    case VerticalEdge::NONE:
      break;
  }
  if (horizontalEdge != HorizontalEdge::NONE && verticalEdge != VerticalEdge::NONE)
    newPosition += Engine::Vector3{cameraPosition.x, cameraPosition.y, 0};
  if (newPosition != transform()->Position()) transform()->SetPosition(newPosition);
}

}  // namespace Zorvan::Utils
