// The audio service's enumerations. Their member names are also resource paths, object names
// and mixer parameter names, so they are spelt here exactly as the packaged content spells them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Reflection.h"

namespace Zorvan::Audio {

enum class AudioSoundsGroupNames : std::int32_t { GameGroup = 0, MetronomSoundGroup = 1 };

enum class AudioSourceNames : std::int32_t { Music = 0, Effects = 1 };

// NONE: a source that plays straight into Master, past every group.
enum class AudioMixerGroupsNames : std::int32_t { NONE = 0, Music = 1, Effects = 2, Drums = 3 };

enum class SnapshotsNames : std::int32_t { DefaultString = 0 };

enum class SoundNames : std::int32_t {
  Null = 0,
  Thunderrr = 1,
  ThunderrrSlow = 2,
  ClassMet = 3,
  CowBell = 4,
  Wood = 5,
  AkcentMClass = 6,
  AkcentSClass = 7,
  AkcentMBell = 8,
  AkcentSBell = 9,
  AkcentMWood = 10,
  AkcentSWood = 11,
  NeonTerror = 12,
  NeonTerrorSlow = 13,
  Crystalize = 14,
  CrystalizeSlow = 15,
};

}  // namespace Zorvan::Audio

template <>
struct Engine::EnumNames<Zorvan::Audio::AudioSoundsGroupNames> {
  static constexpr std::string_view names[] = {"GameGroup", "MetronomSoundGroup"};
};
template <>
struct Engine::EnumNames<Zorvan::Audio::AudioSourceNames> {
  static constexpr std::string_view names[] = {"Music", "Effects"};
};
template <>
struct Engine::EnumNames<Zorvan::Audio::AudioMixerGroupsNames> {
  static constexpr std::string_view names[] = {"NONE", "Music", "Effects", "Drums"};
};
template <>
struct Engine::EnumNames<Zorvan::Audio::SnapshotsNames> {
  static constexpr std::string_view names[] = {"DefaultString"};
};
template <>
struct Engine::EnumNames<Zorvan::Audio::SoundNames> {
  static constexpr std::string_view names[] = {
      "Null",         "Thunderrr",    "ThunderrrSlow", "ClassMet",    "CowBell",    "Wood",
      "AkcentMClass", "AkcentSClass", "AkcentMBell",   "AkcentSBell", "AkcentMWood", "AkcentSWood",
      "NeonTerror",   "NeonTerrorSlow", "Crystalize",  "CrystalizeSlow"};
};

namespace Zorvan::Audio {

// The member name of a value; a value outside the enumeration reads as its number.
template <class E>
std::string MemberName(E value) {
  const auto index = static_cast<std::int64_t>(value);
  constexpr auto& names = Engine::EnumNames<E>::names;
  if (index >= 0 && index < std::int64_t(std::size(names))) return std::string(names[index]);
  return std::to_string(index);
}

// The member whose name is exactly `name` (case-sensitive), or none.
template <class E>
std::optional<E> ParseMemberName(std::string_view name) {
  std::int32_t i = 0;
  for (std::string_view member : Engine::EnumNames<E>::names) {
    if (member == name) return static_cast<E>(i);
    ++i;
  }
  return std::nullopt;
}

}  // namespace Zorvan::Audio
