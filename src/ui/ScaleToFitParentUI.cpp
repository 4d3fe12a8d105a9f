// The fit of a panel inside its parent, written only when it changes.
#include "ui/ScaleToFitParentUI.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

// The fit is worked out afresh when the panel is enabled and in each LateUpdate, and both go
// through Apply, which writes the transform only on a difference.
ENGINE_REGISTER_COMPONENT(ScaleToFitParentUI);

void ScaleToFitParentUI::Reflect(Engine::Reflector& r) {
  r.Field("widthFraction", widthFraction);
  r.Field("heightFraction", heightFraction);
  r.Field("minScale", minScale);
  r.Field("maxScale", maxScale);
}

float ScaleToFitParentUI::FitScale() const {
  auto* own = dynamic_cast<Engine::RectTransform*>(transform());
  auto* parent = own ? dynamic_cast<Engine::RectTransform*>(own->Parent()) : nullptr;
  if (!parent) return 1;
  const Engine::Rect mine = own->GetRect();
  const Engine::Rect room = parent->GetRect();
  if (mine.width <= 0 || mine.height <= 0 || room.width <= 0 || room.height <= 0) return 1;
  // The tighter direction decides: with the default shares, a 1000 x 500 panel in a 2000 x 1000
  // parent gets min(1.84, 1.72) = 1.72.
  const float fit = std::min(room.width * widthFraction / mine.width,
                             room.height * heightFraction / mine.height);
  // std::clamp needs a lower bound that is not above the upper one, so a maxScale below minScale
  // counts as minScale.
  return std::clamp(fit, minScale, std::max(minScale, maxScale));
}

void ScaleToFitParentUI::OnEnable() { Apply(); }

void ScaleToFitParentUI::LateUpdate() { Apply(); }

void ScaleToFitParentUI::Apply() {
  const float s = FitScale();
  const Engine::Vector3 current = transform()->LocalScale();
  if (current.x != s || current.y != s || current.z != 1) transform()->SetLocalScale({s, s, 1});
}

}  // namespace Zorvan::GuitarGame::UI
