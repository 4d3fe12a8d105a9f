// An interface picture: a sprite stretched over its rectangle, or filled part way
// (horizontally, vertically or around its centre) for bars and radial timers.
#pragma once

#include <memory>

#include "engine/Graphic.h"
#include "engine/Atlas.h"
#include "engine/Sprite.h"

namespace Engine::UI {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin values: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
  // Radial360 Bottom 0 / Right 1 / Top 2 / Left 3.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  std::shared_ptr<Sprite> sprite;  // none: a plain coloured rectangle
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;  // 0..1
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's pixels at the canvas's reference pixels per unit.
  void SetNativeSize();
  // Sprite pixels per local unit.
  float PixelsPerUnit() const;

  void Populate(UiDrawList& out) override;
  void Reflect(Reflector& r) override;
};

}  // namespace Engine::UI

namespace Engine {

template <>
struct EnumNames<UI::Image::Type> {
  static constexpr std::string_view names[] = {"Simple", "Filled"};
};
template <>
struct EnumNames<UI::Image::FillMethod> {
  static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial360"};
};

}  // namespace Engine
