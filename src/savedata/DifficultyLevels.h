// The three difficulties of the game, in campaign order, and the one table of their names, as
// the stored records, the command line and the reports write them.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/XmlEnumName.h"

namespace Zorvan::GuitarGame::Game {

// The game model exposes this as GameModel::DifficultyLevels; it lives on its own so that the
// stored records can name it without depending on the model.
enum class DifficultyLevels { Easy = 0, Normal = 1, Hard = 2 };

inline constexpr Engine::XmlEnumName<DifficultyLevels> DIFFICULTY_NAMES[] = {
    {DifficultyLevels::Easy, "Easy"},
    {DifficultyLevels::Normal, "Normal"},
    {DifficultyLevels::Hard, "Hard"}};

// The stored records find the names here.
inline std::span<const Engine::XmlEnumName<DifficultyLevels>> XmlEnumNames(DifficultyLevels) {
  return DIFFICULTY_NAMES;
}

// "Easy", "Normal" or "Hard"; "Easy" for a value outside the enumeration.
constexpr std::string_view DifficultyName(DifficultyLevels difficulty) {
  for (const auto& entry : DIFFICULTY_NAMES)
    if (entry.value == difficulty) return entry.name;
  return DIFFICULTY_NAMES[0].name;
}

// The difficulty of that exact name; none for any other text.
constexpr std::optional<DifficultyLevels> DifficultyFromName(std::string_view name) {
  for (const auto& entry : DIFFICULTY_NAMES)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

}  // namespace Zorvan::GuitarGame::Game
