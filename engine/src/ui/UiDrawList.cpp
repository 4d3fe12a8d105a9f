// Batching of interface triangles by texture.
#include "engine/UiDrawList.h"

namespace Engine {

// Collects quads into batches that share a texture. Only the last batch is compared, which
// preserves the drawing order: textures A, B, A give three batches. New batches come first from
// spare_, which Clear fills.
UiBatch& UiDrawList::Batch(const Texture* texture) {
  if (batches.empty() || batches.back().texture != texture) {
    if (spare_.empty()) {
      batches.emplace_back();
    } else {
      batches.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
    batches.back().texture = texture;
  }
  return batches.back();
}

// Emptied vectors keep their capacity, so refilling the list next time needs few allocations.
void UiDrawList::Clear() {
  for (UiBatch& b : batches) {
    b.vertices.clear();
    b.indices.clear();
    spare_.push_back(std::move(b));
  }
  batches.clear();
}

void UiDrawList::AddQuad(const Texture* texture, Vector2 min, Vector2 max,
                         Vector2 uvMin, Vector2 uvMax, Color color) {
  UiBatch& b = Batch(texture);
  // Indices count from the start of their own batch, so this is read before the corners are added:
  // a third quad gets 8, 9, 10 and 8, 10, 11.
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
