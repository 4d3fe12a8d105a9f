// A mesh on an object (MeshFilter) and its drawing with a material (MeshRenderer).
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"

namespace Engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  // The mesh, created empty on first use.
  const std::shared_ptr<Mesh>& mesh();
  void SetSharedMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Material> sharedMaterial;

  void Reflect(Reflector& r) override;

  // This renderer's own material: the shared one copied on first use.
  const std::shared_ptr<Material>& material();
  void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterial = std::move(m); }
  Bounds bounds() const override;

 protected:
  void Draw(DrawQueue& queue) override;

 private:
  bool ownMaterial_ = false;
};

}  // namespace Engine
