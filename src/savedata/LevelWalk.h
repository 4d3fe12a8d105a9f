// The one walk over the levels of the layout: every difficulty, stage and level in campaign
// order, on a record that may be changed or only read.
#pragma once

#include <concepts>
#include <type_traits>

#include "savedata/Difficulty.h"
#include "savedata/GameDataContainer.h"

namespace Zorvan::GuitarGame::SaveData {

namespace LevelWalkDetail {
// A visit that returns true ends the walk; one that returns nothing never does.
template <class Visit, class... Args>
bool Visits(Visit& visit, Args&... args) {
  if constexpr (std::is_void_v<std::invoke_result_t<Visit&, Args&...>>) {
    visit(args...);
    return false;
  } else {
    return static_cast<bool>(visit(args...));
  }
}
}  // namespace LevelWalkDetail

// visit(difficulty, stage, level) for every level; true when a visit ended the walk.
template <class Layout, class Visit>
  requires std::same_as<std::remove_const_t<Layout>, GameDataContainer>
bool ForEachLevel(Layout& layout, Visit&& visit) {
  for (auto& difficulty : layout.difficultyCollection)
    for (auto& stage : difficulty.Stages)
      for (auto& level : stage.Levels)
        if (LevelWalkDetail::Visits(visit, difficulty, stage, level)) return true;
  return false;
}

// visit(stage, level) for every level of one difficulty; true when a visit ended the walk.
template <class OneDifficulty, class Visit>
  requires std::same_as<std::remove_const_t<OneDifficulty>, Difficulty>
bool ForEachLevel(OneDifficulty& difficulty, Visit&& visit) {
  for (auto& stage : difficulty.Stages)
    for (auto& level : stage.Levels)
      if (LevelWalkDetail::Visits(visit, stage, level)) return true;
  return false;
}

}  // namespace Zorvan::GuitarGame::SaveData
