// Triangles of interface graphics, grouped by texture, as the canvas hands them to drawing.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace Engine {

class Texture;

struct UiVertex {
  Vector3 position;  // local units while populating; screen pixels once placed
  Vector2 uv;
  Color color;
};

struct UiBatch {
  const Texture* texture = nullptr;  // none: a plain colour; kept alive by its graphic
  std::vector<UiVertex> vertices;
  std::vector<int> indices;
};

class UiDrawList {
 public:
  // The batch that the next triangles go to: the last one when it has the same texture.
  UiBatch& Batch(const Texture* texture);
  // Corners lower-left, upper-right with their texture coordinates.
  void AddQuad(const Texture* texture, Vector2 min, Vector2 max, Vector2 uvMin,
               Vector2 uvMax, Color color);
  // Empties the list, keeping the batches' storage for the next graphic.
  void Clear();
  size_t VertexCount() const;

  std::vector<UiBatch> batches;
  // Screen pixels per local unit of the graphic being populated (pictures and glyphs are
  // rasterised to fit).
  float pixelsPerUnit = 1;

 private:
  std::vector<UiBatch> spare_;  // emptied batches, their storage kept
};

}  // namespace Engine
