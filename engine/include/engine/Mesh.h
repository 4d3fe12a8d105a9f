// Triangle meshes in local space: vertices, triangle indices, UVs and 8-bit vertex colours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Math.h"

namespace Engine {

class Mesh {
 public:
  std::string name;

  static std::shared_ptr<Mesh> Create(std::string name = {}) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
  }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> v) { vertices_ = std::move(v); }
  const std::vector<int>& triangles() const { return triangles_; }
  void SetTriangles(std::vector<int> t) { triangles_ = std::move(t); }
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUVs(std::vector<Vector2> uv) { uv_ = std::move(uv); }
  const std::vector<Color32>& colors32() const { return colors_; }
  void SetColors32(std::vector<Color32> c) { colors_ = std::move(c); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Empties every array.
  void Clear();
  // A hint that the mesh changes often; kept for the callers' sake, drawing is the same.
  void MarkDynamic() { dynamic_ = true; }
  bool IsDynamic() const { return dynamic_; }
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  Bounds bounds_;
  bool dynamic_ = false;
};

}  // namespace Engine
