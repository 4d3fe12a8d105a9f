// Colour transitions over every active sprite renderer of an object and its children, on game
// or unscaled time (the main menu's play button, the map's difficulty bar).
#pragma once

#include "engine/SpriteRenderer.h"
#include "util/ColorTransition.h"

namespace Zorvan::Utils {

class ColorAnimation : public TimedColorAnimation<Engine::SpriteRenderer> {};

}  // namespace Zorvan::Utils
