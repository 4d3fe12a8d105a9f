// The languages a device can name as its own; a member's English name ("English", "German")
// is what resources per language are filed under.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Engine {

enum class SystemLanguage {
  Arabic,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  Unknown,
};

// The member's name, letter for letter.
inline std::string_view LanguageName(SystemLanguage language) {
  static constexpr std::array<std::string_view, 29> NAMES = {
      "Arabic",
      "ChineseSimplified",
      "ChineseTraditional",
      "Czech",
      "Danish",
      "Dutch",
      "English",
      "Finnish",
      "French",
      "German",
      "Greek",
      "Hebrew",
      "Hungarian",
      "Indonesian",
      "Italian",
      "Japanese",
      "Korean",
      "Norwegian",
      "Polish",
      "Portuguese",
      "Romanian",
      "Russian",
      "Spanish",
      "Swedish",
      "Thai",
      "Turkish",
      "Ukrainian",
      "Vietnamese",
      "Unknown",
  };
  static_assert(NAMES.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);
  const auto index = static_cast<std::size_t>(language);
  return index < NAMES.size() ? NAMES[index] : std::string_view("Unknown");
}

}  // namespace Engine
