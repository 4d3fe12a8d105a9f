// Which clock drives an animation player: game time, or real time that ignores the time scale.
#pragma once

#include <string_view>

#include "engine/Reflection.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::string_view names[] = {"Normal", "UnscaledTime"};
};

}  // namespace Engine
