// Drawing of canvases: overlay canvases after every camera, camera canvases over their
// camera's world, world canvases inside their camera's world; graphics in tree order.
#include "CanvasDrawing.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Graphics.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/UiDrawList.h"
#include "UiRaycast.h"

namespace Engine::detail {
namespace {

// Turns the graphics of active root canvases into draw queue items. The service is a draw source
// for as long as it lives; both submit methods solve the layouts at most once per frame, take the
// sorted root canvases and pass the matching ones to DrawCanvas. That collects the graphics, lets
// each fill list_ and copies the batches to the queue. The member lists are scratch space shared
// by these calls, so a draw must not start another one.
class CanvasDrawing : public Runtime::Service, public DrawSource {
 public:
  CanvasDrawing() { Graphics::AddSource(this); }
  ~CanvasDrawing() override { Graphics::RemoveSource(this); }

  void SubmitOverlay(DrawQueue& queue) override {
    EventSystem& events = EventSystem::Get();
    SolveOnce(events);
    events.RootCanvasesInOrder(order_);
    for (Canvas* c : order_) {
      // A camera canvas without a camera counts as overlay, so it is still drawn.
      bool overlay = c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ||
                     (c->renderMode == Canvas::RenderMode::ScreenSpaceCamera && !c->worldCamera);
      if (overlay) DrawCanvas(queue, *c, DrawStage::World);
    }
  }

  void SubmitForCamera(DrawQueue& queue) override {
    const CameraView* view = queue.View();
    // Past this test the camera is not null, so a camera canvas without one cannot match below and
    // be drawn a second time.
    if (!view || !view->camera) return;
    EventSystem& events = EventSystem::Get();
    SolveOnce(events);
    events.RootCanvasesInOrder(order_);
    for (Canvas* c : order_) {
      if (c->renderMode == Canvas::RenderMode::ScreenSpaceCamera && c->worldCamera.Get() == view->camera) {
        DrawCanvas(queue, *c, DrawStage::CameraScreen);
      } else if (c->renderMode == Canvas::RenderMode::WorldSpace && WorldCameraOf(*c) == view->camera) {
        DrawCanvas(queue, *c, DrawStage::World);
      }
    }
  }

 private:
  std::vector<Canvas*> order_;  // kept between frames: drawing allocates no list
  // Layouts changed by updates and animations are solved again before the frame is drawn,
  // once for all cameras.
  void SolveOnce(EventSystem& events) {
    if (solvedFrame_ == Time::FrameCount()) return;
    // Stamped before solving, so a layout that leads back here returns at once.
    solvedFrame_ = Time::FrameCount();
    events.SolveLayouts();
  }

  void DrawCanvas(DrawQueue& queue, Canvas& canvas, DrawStage stage) {
    graphics_.clear();
    CollectGraphics(*canvas.gameObject(), graphics_);
    bool world = canvas.renderMode == Canvas::RenderMode::WorldSpace;
    const CameraView* view = queue.View();
    SortKey key;
    key.order = canvas.sortingOrder;
    key.stage = stage;
    // The depth is taken once, at the canvas's own position, and shared by all its graphics.
    // Screen canvases leave the distance at its default.
    if (world && view) key.distance = view->Depth(canvas.transform()->Position());
    for (UI::Graphic* g : graphics_) {
      RectTransform* rt = g->Rect();
      if (!rt || g->DrawColor().a <= 0) continue;
      Matrix4x4 m = rt->LocalToWorldMatrix();
      list_.Clear();
      // The length on screen of one local x unit tells the graphic how many pixels it will cover,
      // for example when a label picks its glyph size.
      if (world && view) {
        Vector3 a = view->WorldToScreen(m.MultiplyPoint3x4({0, 0, 0}));
        Vector3 b = view->WorldToScreen(m.MultiplyPoint3x4({1, 0, 0}));
        // Quarter-octave steps: a camera drifting in depth does not re-rasterise labels
        // every frame.
        float ppu = std::hypot(b.x - a.x, b.y - a.y);
        // The exponent is rounded to quarters: 100 pixels per unit has log2 of about 6.64, which
        // becomes 6.75 and gives about 107.6. A length of zero has no logarithm and falls back to
        // 1.
        list_.pixelsPerUnit = ppu > 0 ? std::exp2(std::round(std::log2(ppu) * 4) / 4) : 1.f;
      } else {
        // Screen canvases are laid out in pixels, so the world scale is already the pixel ratio;
        // fabs keeps it positive for mirrored graphics.
        list_.pixelsPerUnit = std::fabs(rt->LossyScale().x);
      }
      g->Populate(list_);
      // No clip means unrestricted drawing, while a clip without area means nothing can show and
      // the graphic is skipped.
      std::optional<Rect> clip = world ? std::nullopt : MaskClip(*g);
      if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
      for (const UiBatch& batch : list_.batches) {
        if (batch.indices.empty()) continue;
        queue.BeginItem(key, batch.texture, clip);
        if (world) {
          worldVertices_.clear();
          for (const UiVertex& v : batch.vertices)
            worldVertices_.push_back({m.MultiplyPoint3x4(v.position), Color32::From(v.color), v.uv});
          if (view) {
            queue.AddWorldTriangles(worldVertices_.data(), static_cast<int>(worldVertices_.size()),
                                    batch.indices.data(), static_cast<int>(batch.indices.size()));
          }
        } else {
          // World positions of a screen canvas are screen pixels, so no projection follows and z
          // is dropped.
          for (const UiVertex& v : batch.vertices) {
            Vector3 p = m.MultiplyPoint3x4(v.position);
            queue.AddVertex({{p.x, p.y}, Color32::From(v.color), v.uv});
          }
          // Testing i + 2 leaves out an incomplete last triangle and avoids the wrap of an
          // unsigned size - 2.
          for (size_t i = 0; i + 2 < batch.indices.size(); i += 3)
            queue.AddTriangle(batch.indices[i], batch.indices[i + 1], batch.indices[i + 2]);
        }
      }
    }
  }

  std::vector<UI::Graphic*> graphics_;
  UiDrawList list_;
  std::vector<WorldVertex> worldVertices_;
  std::int64_t solvedFrame_ = -1;
};

}  // namespace

// The canvas's own camera comes first, then the main one, then the last in the camera list. Null
// means there is no camera at all, and SubmitForCamera then draws the canvas for none.
Camera* WorldCameraOf(const Canvas& canvas) {
  if (Camera* c = canvas.worldCamera.Get()) return c;
  if (Camera* main = Camera::Main()) return main;
  static std::vector<Camera*> all;  // no user code runs while it is in use
  Camera::AllCameras(all);
  return all.empty() ? nullptr : all.back();
}

// Asking for the service is enough, since its constructor adds the draw source. Without a runtime
// nothing happens.
void EnsureCanvasDrawing() {
  if (auto* r = Runtime::CurrentOrNull()) r->GetService<CanvasDrawing>();
}

}  // namespace Engine::detail
