// What a mesh is drawn with: a texture (none: plain vertex colours), a tint and the texture's
// offset and scale. Materials load by resource path from a `NAME.xml` file whose root is
// <material texture="picture path" color="#RRGGBBAA" offset="u v" scale="u v"/>; the names
// "Line2DRenderer-Default" and "Sprites-Default" (white, no texture) exist without a file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Texture.h"

namespace Engine {

class Material {
 public:
  std::string name;
  std::shared_ptr<Texture> mainTexture;
  Color color = Color::White();
  Vector2 mainTextureOffset;
  Vector2 mainTextureScale{1, 1};

  static std::shared_ptr<Material> Create(std::string name = {});
  // A copy (what Renderer::material() hands out so that changes stay local).
  std::shared_ptr<Material> Clone() const;
  // By resource path; none (logged) when missing or broken.
  static std::shared_ptr<Material> Load(std::string_view path);

  Vector2 GetTextureOffset() const { return mainTextureOffset; }
  void SetTextureOffset(Vector2 o) { mainTextureOffset = o; }
};

template <>
struct ResourceTraits<Material> {
  static std::shared_ptr<Material> Load(std::string_view path) { return Material::Load(path); }
};

}  // namespace Engine
