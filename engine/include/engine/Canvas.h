// The root of an interface tree: how it is placed (over the screen, in front of a camera, or in
// the world), its scale and its drawing order among other canvases.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"

namespace Engine {

class RectTransform;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera of a ScreenSpaceCamera canvas (none: drawn like an overlay) or the camera that
  // events on a WorldSpace canvas are taken through (none: the main camera).
  Handle<Camera> worldCamera;
  float planeDistance = 100;
  // Canvas units per screen pixel on screen-space canvases; written by the scalers.
  float scaleFactor = 1;
  // Sprite pixels that cover one canvas unit (native sizes).
  float referencePixelsPerUnit = 100;
  // Higher orders draw over lower ones and receive pointer events first.
  int sortingOrder = 0;

  // No canvas above it in the tree.
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // The screen-space modes lay the canvas out over the whole screen.
  bool IsScreenSpace() const { return RootMode() != RenderMode::WorldSpace; }
  RenderMode RootMode() const;
  RectTransform* Rect() const;
  // Places the root rectangle over the screen (screen-space modes) and solves the layout
  // of the whole tree; the event system and the drawing call it every frame.
  void SolveLayout();

  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

template <>
struct EnumNames<Canvas::RenderMode> {
  static constexpr std::string_view names[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
};

}  // namespace Engine
