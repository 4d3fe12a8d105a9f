// Pins a world object to an edge of the orthographic camera's view with a margin, so that bars
// and buttons sit at the screen's edges whatever its shape.
#pragma once

#include <string_view>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"

namespace Zorvan::Utils {

// With S the camera's orthographic size, A its aspect and the renderer's pivot at the centre
// of its bounds: TOP puts the upper bounds edge `horizontalMargin` below the top of the view,
// BOTTOM the lower edge that far above the bottom, CENTER the pivot at y = `horizontalMargin`;
// LEFT, RIGHT and CENTER do the same along x with `verticalMargin`. NONE leaves that axis. The
// camera's position is added only when both axes are placed (a half-placed object keeps its
// other axis as authored, camera offset included).
//
// It places the object after its first frame and again 1 s of game time later (once the
// screens around it have settled), then rests; `enabledWhilePlaying` keeps it checking every
// frame. RefreshPosition places it at once, for callers that change the margins.
class ScreenRelativePosition : public Engine::Component {
 public:
  // The names cross over: the horizontal edge is a top or bottom edge and chooses y.
  enum class HorizontalEdge { CENTER = 0, TOP = 1, BOTTOM = 2, NONE = 3 };
  enum class VerticalEdge { CENTER = 0, LEFT = 1, RIGHT = 2, NONE = 3 };

  Engine::Handle<Engine::Renderer> _renderer;  // the object's own renderer when not set
  bool enabledWhilePlaying = false;
  HorizontalEdge horizontalEdge = HorizontalEdge::NONE;
  float horizontalMargin = 0;  // world units
  float verticalMargin = 0;
  VerticalEdge verticalEdge = VerticalEdge::NONE;

  // The settings, camera and bounds of the last placement.
  HorizontalEdge _horizontalEdge = HorizontalEdge::NONE;
  VerticalEdge _verticalEdge = VerticalEdge::NONE;
  float _horizontalMargin = 0, _verticalMargin = 0;
  Engine::Handle<Engine::Camera> mainCamera;
  Engine::Handle<Engine::Transform> cameraTransform;
  float cameraSize = 0, cameraAspect = 0;
  Engine::Vector3 cameraPosition;
  float leftX = 0, centerX = 0, rightX = 0, bottomY = 0, centerY = 0, topY = 0;
  Engine::Vector3 newPosition;

  void RefreshPosition();
  // Places the object now (no camera: nothing moves).
  virtual void TransformPosition();

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool FindCamera();
  // Places the object when a setting or the camera changed since the last placement.
  void CheckIfTransform();
  Engine::Routine CheckAfterSettling();

  bool placed = false;
  bool warnedNoCamera = false;
};

}  // namespace Zorvan::Utils

namespace Engine {
template <>
struct EnumNames<Zorvan::Utils::ScreenRelativePosition::HorizontalEdge> {
  static constexpr std::string_view names[] = {"CENTER", "TOP", "BOTTOM", "NONE"};
};
template <>
struct EnumNames<Zorvan::Utils::ScreenRelativePosition::VerticalEdge> {
  static constexpr std::string_view names[] = {"CENTER", "LEFT", "RIGHT", "NONE"};
};
}  // namespace Engine
