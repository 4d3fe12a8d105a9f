// Cameras: orthographic (half-height `orthographicSize`) or perspective (vertical
// `fieldOfView`), looking along their object's +z axis. Cameras draw in `depth` order (lower
// first), each into its viewport `rect` (fractions of the output), clearing it first as
// `clearFlags` says. Screen points are pixels with the origin at the bottom-left, y UP; a
// screen point's z is the distance in world units in front of the camera.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"
#include "engine/Reflection.h"

namespace Engine {

class Camera;

// One camera as drawn this frame: its matrices and viewport, and the projection helpers the
// renderers use.
struct CameraView {
  Camera* camera = nullptr;
  bool orthographic = true;
  Rect viewport;               // screen pixels, y up
  int targetWidth = 0, targetHeight = 0;
  float nearClip = 0.3f, farClip = 1000.f;
  Matrix4x4 worldToCamera;     // view space looks along -z (right-handed, as usual)
  Matrix4x4 projection;
  Matrix4x4 viewProjection;    // projection × worldToCamera
  Vector3 position;            // camera world position
  Vector3 forward;             // camera world +z

  // World point → screen pixels (y up) and distance in front of the camera.
  Vector3 WorldToScreen(Vector3 world) const;
  // Clip-space point (before the divide) → screen pixels, y up.
  Vector2 ClipToScreen(Vector4 clip) const;
  // Distance along the view direction (positive in front), used for back-to-front sorting.
  float Depth(Vector3 world) const;
  static CameraView Make(Camera& camera, int targetWidth, int targetHeight);
};

class Camera : public Component {
 public:
  // There is no depth buffer: Depth and Nothing both keep what earlier cameras drew.
  enum class ClearFlags { SolidColor, Depth, Nothing };

  // Authored fields.
  bool orthographic = true;
  float orthographicSize = 5.f;  // half the visible height, world units
  float fieldOfView = 60.f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  float depth = 0.f;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  Rect rect{0, 0, 1, 1};  // viewport as fractions of the output
  int cullingMask = -1;   // bit n set: draws renderers whose `layer` is n
  // The main camera: Camera::Main() prefers cameras with this set.
  bool isMain = false;

  void Reflect(Reflector& r) override;

  // Width over height of the viewport, unless set explicitly (ResetAspect goes back).
  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a; }
  void ResetAspect() { aspectOverride_.reset(); }
  bool Orthographic() const { return orthographic; }
  void SetOrthographic(bool o) { orthographic = o; }
  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float s) { orthographicSize = s; }
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float f) { fieldOfView = f; }
  float Depth() const { return depth; }
  void SetDepth(float d) { depth = d; }

  // The viewport in pixels of the drawing surface (the device output, else the screen).
  int pixelWidth() const;
  int pixelHeight() const;
  Rect pixelRect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector2 WorldToViewportPoint(Vector3 world) const;
  // From the camera's near plane through the screen point (pixels, y up).
  Ray ScreenPointToRay(Vector2 screen) const;
  CameraView View() const;

  // The first enabled camera marked `isMain`; failing that, the first whose object is named
  // "MainCamera" or "Main Camera"; none otherwise.
  static Camera* Main();
  // Every enabled camera on an active object, by depth (ties in the order they were enabled).
  static std::vector<Camera*> AllCameras();
  // The same into `out` (replaced): a caller keeping its list allocates nothing a frame.
  static void AllCameras(std::vector<Camera*>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<float> aspectOverride_;
};

template <>
struct EnumNames<Camera::ClearFlags> {
  static constexpr std::string_view names[] = {"SolidColor", "Depth", "Nothing"};
};

}  // namespace Engine
