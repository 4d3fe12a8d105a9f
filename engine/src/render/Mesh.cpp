// Meshes, mesh filters and mesh renderers.
#include "engine/Mesh.h"

#include <cmath>

#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Stores mesh geometry and draws it through a filter and a renderer on the same object. The filter
// holds the mesh, the renderer fetches it with GetComponent, moves its vertices to world space,
// applies the material's tint and texture transform and queues one item. The mesh's stored local
// box feeds the renderer's world bounds, whose centre goes into the sort key.
ENGINE_REGISTER_COMPONENT(MeshFilter);
ENGINE_REGISTER_COMPONENT(MeshRenderer);

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  colors_.clear();
  bounds_ = {};
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Bounds b(vertices_.front(), {});
  for (const Vector3& v : vertices_) b.Encapsulate(v);
  bounds_ = b;
}

// Creates a mesh on first access, so callers can fill one in without assigning it; the renderer
// tests sharedMesh directly and creates nothing.
const std::shared_ptr<Mesh>& MeshFilter::mesh() {
  if (!sharedMesh) sharedMesh = Mesh::Create();
  return sharedMesh;
}

void MeshRenderer::Reflect(Reflector& r) {
  Renderer::Reflect(r);
  r.Field("sharedMaterial", sharedMaterial);
}

const std::shared_ptr<Material>& MeshRenderer::material() {
  if (!ownMaterial_) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create();
    ownMaterial_ = true;
  }
  return sharedMaterial;
}

Bounds MeshRenderer::bounds() const {
  auto* filter = GetComponent<MeshFilter>();
  Matrix4x4 m = transform()->LocalToWorldMatrix();
  if (!filter || !filter->sharedMesh || filter->sharedMesh->vertices().empty()) {
    // With nothing to enclose, the bounds shrink to a point at the object's position.
    return Bounds(transform()->Position(), {});
  }
  const Bounds& local = filter->sharedMesh->bounds();
  Vector3 lo = local.min(), hi = local.max();
  Bounds b(m.MultiplyPoint3x4(lo), {});
  for (int i = 1; i < 8; ++i) {
    // The bits of i pick the corner: i = 5 takes hi.x, lo.y, hi.z, and corner 0 already seeded the
    // box. All eight are needed because rotation can make any of them the outermost.
    b.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  }
  return b;
}

void MeshRenderer::Draw(DrawQueue& queue) {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) return;
  const Mesh& mesh = *filter->sharedMesh;
  const auto& verts = mesh.vertices();
  if (verts.empty() || mesh.triangles().empty()) return;
  Color tint = sharedMaterial ? sharedMaterial->color : Color::White();
  const Texture* texture = sharedMaterial ? sharedMaterial->mainTexture.get() : nullptr;
  Vector2 offset = sharedMaterial ? sharedMaterial->mainTextureOffset : Vector2{};
  Vector2 scale = sharedMaterial ? sharedMaterial->mainTextureScale : Vector2{1, 1};
  Matrix4x4 m = transform()->LocalToWorldMatrix();
  std::vector<WorldVertex> world(verts.size());
  const auto& uv = mesh.uv();
  const auto& colors = mesh.colors32();
  for (size_t i = 0; i < verts.size(); ++i) {
    // Colours and texture coordinates may be shorter than the vertex list: missing colours count
    // as white, missing coordinates as zero before scale and offset.
    Color c = (i < colors.size() ? colors[i].ToColor() : Color::White()) * tint;
    Vector2 t = i < uv.size() ? uv[i] : Vector2{};
    t = {t.x * scale.x + offset.x, t.y * scale.y + offset.y};
    world[i] = {m.MultiplyPoint3x4(verts[i]), Color32::From(c), t};
  }
  queue.BeginItem(MakeKey(queue, bounds().center), texture);
  queue.AddWorldTriangles(world.data(), static_cast<int>(world.size()), mesh.triangles().data(),
                          static_cast<int>(mesh.triangles().size()));
}

}  // namespace Engine
