// Colour transitions over every active interface image of an object and its children, on game
// or unscaled time.
#pragma once

#include "engine/Image.h"
#include "util/ColorTransition.h"

namespace Zorvan::Utils {

class ColorUIAnimation : public TimedColorAnimation<Engine::UI::Image> {};

}  // namespace Zorvan::Utils
