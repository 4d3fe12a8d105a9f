// Mixer set-ups authored as ".mixer.xml" files: groups under Master, exposed volume parameters
// and snapshots, built into a running mixer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/Reflection.h"

namespace Engine {

//   <mixer>
//     <group name="Effects"/>                          <!-- parent defaults to Master -->
//     <group name="Drums" parent="Effects"/>
//     <parameter name="DrumsVolume" group="Drums"/>    <!-- the group's volume, in dB -->
//     <snapshot name="Default">                        <!-- the first one is the start state -->
//       <value parameter="DrumsVolume" db="-3"/>
//     </snapshot>
//   </mixer>
class AudioMixerFile {
 public:
  struct Group {
    std::string name;
    std::string parent;  // empty: Master
  };
  struct Parameter {
    std::string name;
    std::string group;
  };
  struct Snapshot {
    std::string name;
    std::vector<std::pair<std::string, float>> values;  // parameter name, decibels
  };

  // Caps that keep a broken file from filling the mixer's fixed tables.
  static constexpr std::size_t MAX_TEXT = 1 << 20;
  static constexpr std::size_t MAX_SNAPSHOT_VALUES = AudioMixer::MAX_PARAMETERS;

  // Reads the text of a mixer file; none (with "<file>: <problem>" logged) when it is not one.
  static std::shared_ptr<AudioMixerFile> Parse(std::string_view text, std::string_view file = "mixer");
  // The mixer resource at `path` (".mixer.xml"); none, logged, when missing or unreadable.
  static std::shared_ptr<AudioMixerFile> Load(std::string_view path);

  // Builds the set-up into `mixer`: groups, parameters and snapshots that the mixer already has
  // by name are kept (a second manager over the same mixer finds its groups in place), then the
  // first snapshot is applied at once. False (logged) when a group's parent is unknown or a
  // table of the mixer is full; what could be built stays.
  bool Apply(AudioMixer& mixer) const;

  const std::string& File() const { return file_; }
  const std::vector<Group>& Groups() const { return groups_; }
  const std::vector<Parameter>& Parameters() const { return parameters_; }
  const std::vector<Snapshot>& Snapshots() const { return snapshots_; }

 private:
  std::string file_;
  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
  std::vector<Snapshot> snapshots_;
};

// Mixers authored by resource path (res="Audio/AudioManager/GameMixer").
template <>
struct ResourceTraits<AudioMixerFile> {
  static std::shared_ptr<AudioMixerFile> Load(std::string_view path) { return AudioMixerFile::Load(path); }
};

}  // namespace Engine
