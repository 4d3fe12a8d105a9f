// Batching of interface triangles by texture.
#include "engine/UiDrawList.h"

namespace Engine {

UiBatch& UiDrawList::Batch(const Texture* texture) {
  if (batches.empty() || batches.back().texture != texture) {
    batches.push_back({});
    batches.back().texture = texture;
  }
  return batches.back();
}

void UiDrawList::AddQuad(const Texture* texture, Vector2 min, Vector2 max,
                         Vector2 uvMin, Vector2 uvMax, Color color) {
  UiBatch& b = Batch(texture);
  int base = static_cast<int>(b.vertices.size());
  b.vertices.push_back({{min.x, min.y, 0}, {uvMin.x, uvMin.y}, color});
  b.vertices.push_back({{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color});
  b.vertices.push_back({{max.x, max.y, 0}, {uvMax.x, uvMax.y}, color});
  b.vertices.push_back({{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color});
  for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

size_t UiDrawList::VertexCount() const {
  size_t n = 0;
  for (const auto& b : batches) n += b.vertices.size();
  return n;
}

}  // namespace Engine
