// What renderers hand to the frame renderer: draw items (geometry with a texture and a sort
// key), collected for one camera (or for the overlay after all cameras), then sorted and
// drawn back to front in batches.
//
// Positions given to the queue are SCREEN pixels of the whole output, origin bottom-left, y UP
// (like pointer events and Camera::WorldToScreenPoint). UVs are 0..1 with v = 0 at the BOTTOM
// of the texture (as meshes author them). The device flips both.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/RenderDevice.h"
#include "engine/Texture.h"

namespace Engine {

struct DrawVertex {
  Vector2 position;  // screen pixels, y up
  Color32 color{255, 255, 255, 255};
  Vector2 uv;        // v = 0 at the texture's bottom
};

// A vertex of world geometry before projection.
struct WorldVertex {
  Vector3 position;  // world units
  Color32 color{255, 255, 255, 255};
  Vector2 uv;
};

// Within one camera, items draw in the order: stage, sorting-layer value, sorting order, then
// distance (farther first), then submission order.
enum class DrawStage {
  World,         // the camera's world items
  CameraScreen,  // drawn after all world items of the camera (screen-space canvases of it)
};

struct SortKey {
  int layerValue = 0;  // SortingLayer::GetLayerValueFromID
  int order = 0;       // sortingOrder within the layer
  float distance = 0;  // from the camera along its view direction; larger draws first
  DrawStage stage = DrawStage::World;
};

class DrawQueue {
 public:
  // The camera being drawn; none for the overlay pass.
  const CameraView* View() const { return view_; }
  int TargetWidth() const { return targetWidth_; }
  int TargetHeight() const { return targetHeight_; }

  // Starts an item: the geometry added until the next BeginItem belongs to it. `texture` may
  // be none (vertex colours only); it must stay alive until the frame is drawn. `clip` limits
  // the item to a screen rectangle (pixels, y up).
  void BeginItem(SortKey key, const Texture* texture, std::optional<Rect> clip = std::nullopt);
  // Screen-space geometry of the current item. Indices are relative to the item's first vertex.
  int AddVertex(const DrawVertex& v);
  void AddTriangle(int a, int b, int c);
  // Four corners in order around the quad (two triangles 0-1-2, 0-2-3).
  void AddQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d);
  int ItemVertexCount() const;

  // World geometry of the current item, projected through the camera: triangles crossing the
  // near plane are clipped, and triangles whose depth varies across them are subdivided so
  // that the device's affine texture mapping does not warp them. Needs a camera (View()).
  void AddWorldTriangles(const WorldVertex* vertices, int vertexCount, const int* indices,
                         int indexCount);
  void AddWorldQuad(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                    const WorldVertex& d);

  // --- used by the frame renderer ---
  struct Item {
    SortKey key;
    const Texture* texture = nullptr;
    std::optional<Rect> clip;
    std::uint32_t sequence = 0;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
  };
  void Reset(const CameraView* view, int targetWidth, int targetHeight);
  const std::vector<Item>& Items() const { return items_; }
  const std::vector<DrawVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

 private:
  struct ClipVertex;
  void EmitClipped(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, int depth);
  const CameraView* view_ = nullptr;
  int targetWidth_ = 0, targetHeight_ = 0;
  std::vector<Item> items_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace Engine
