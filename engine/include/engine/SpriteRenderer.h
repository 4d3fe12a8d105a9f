// Draws a sprite at its object's transform, tinted, flipped, in its sorting layer and order;
// tiled, it repeats the sprite over an area, so that a long strip can be a short picture.
#pragma once

#include <memory>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
 public:
  enum class DrawMode { Simple, Tiled };

  std::shared_ptr<Engine::Sprite> sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  // Tiled: the area covered, in world units, placed by the sprite's pivot as a sprite of that
  // size would be; the sprite repeats across it from its bottom-left corner. The sprite must be
  // its whole picture (or a vector picture's rectangle, which is rasterised on its own).
  Vector2 size;

  void Reflect(Reflector& r) override;

  const std::shared_ptr<Engine::Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Engine::Sprite> s) { sprite = std::move(s); }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  // The sprite's corners through the transform; an empty box at the object without a sprite.
  Bounds bounds() const override;

 protected:
  void Draw(DrawQueue& queue) override;

 private:
  Vector2 Extent() const;  // the area drawn, in world units
};

template <>
struct EnumNames<SpriteRenderer::DrawMode> {
  static constexpr std::string_view names[] = {"Simple", "Tiled"};
};

}  // namespace Engine
