// Draws a sprite at its object's transform, tinted, flipped, in its sorting layer and order.
#pragma once

#include <memory>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Engine::Sprite> sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;

  void Reflect(Reflector& r) override;

  const std::shared_ptr<Engine::Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Engine::Sprite> s) { sprite = std::move(s); }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  // The sprite's corners through the transform; an empty box at the object without a sprite.
  Bounds bounds() const override;

 protected:
  void Draw(DrawQueue& queue) override;
};

}  // namespace Engine
