// Reads ".mixer.xml" set-ups and builds them into a mixer.
#include "engine/AudioMixerFile.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {
namespace {

// Accepts the text only if the whole of it is one finite number: "-6.5" passes, while "-6dB" fails
// because parsing stops at the "d". Empty text, which is also what a missing attribute gives,
// fails too, and so does "inf". On failure out is left untouched.
bool ReadDecibels(const char* text, float& out) {
  std::string_view s(text);
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

// Builds the result in one pass and gives up at the first problem: the error is logged with the
// file name and null is returned, so a caller never gets a half-read set-up. Names are only
// checked for being present; parents, groups and duplicates are settled in Apply, against a real
// mixer.
std::shared_ptr<AudioMixerFile> AudioMixerFile::Parse(std::string_view text, std::string_view file) {
  const std::string where(file);
  auto fail = [&where](const std::string& problem) {
    Log::Error(where + ": " + problem);
    return std::shared_ptr<AudioMixerFile>();
  };
  if (text.size() > MAX_TEXT) return fail("mixer file larger than 1 MB");
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) return fail(std::string("not well-formed XML: ") + parsed.description());
  const pugi::xml_node root = doc.child("mixer");
  if (!root) return fail("the root element must be <mixer>");

  auto result = std::make_shared<AudioMixerFile>();
  result->file_ = where;
  for (const pugi::xml_node& node : root.children()) {
    // Text between elements also arrives as child nodes; it has no name attribute and would
    // otherwise be rejected below.
    if (node.type() != pugi::node_element) continue;
    const std::string kind = node.name();
    const std::string name = node.attribute("name").value();
    if (name.empty()) return fail("<" + kind + "> needs a name");
    if (kind == "group") {
      if (result->groups_.size() >= std::size_t(AudioMixer::MAX_GROUPS)) return fail("too many groups");
      result->groups_.push_back({name, node.attribute("parent").value()});
    } else if (kind == "parameter") {
      if (result->parameters_.size() >= std::size_t(AudioMixer::MAX_PARAMETERS)) {
        return fail("too many parameters");
      }
      const std::string group = node.attribute("group").value();
      if (group.empty()) return fail("parameter '" + name + "' needs a group");
      result->parameters_.push_back({name, group});
    } else if (kind == "snapshot") {
      Snapshot snapshot{name, {}};
      for (const pugi::xml_node& value : node.children("value")) {
        if (snapshot.values.size() >= MAX_SNAPSHOT_VALUES) return fail("too many values in snapshot '" + name + "'");
        const std::string parameter = value.attribute("parameter").value();
        float db = 0;
        if (parameter.empty() || !ReadDecibels(value.attribute("db").value(), db)) {
          return fail("snapshot '" + name + "': a value needs a parameter and a number of decibels");
        }
        snapshot.values.emplace_back(parameter, db);
      }
      result->snapshots_.push_back(std::move(snapshot));
    } else {
      return fail("unknown element <" + kind + ">");
    }
  }
  return result;
}

// Returns null when the file is not found, cannot be read or does not parse.
std::shared_ptr<AudioMixerFile> AudioMixerFile::Load(std::string_view path) {
  const std::string file = Resources::FindFile(path, ResourceKind::Mixer);
  if (file.empty()) {
    Log::Error("Resource not found: " + std::string(path));
    return nullptr;
  }
  std::optional<std::string> text = Resources::ReadFile(file, Resources::MAX_TEXT_BYTES);
  if (!text) return nullptr;
  return Parse(*text, file);
}

// Adds what the mixer lacks and keeps what it already has, so a repeated name is skipped. Groups
// come before parameters because parameters look them up. A failed entry is logged and makes the
// result false, but the rest is still applied.
bool AudioMixerFile::Apply(AudioMixer& mixer) const {
  bool ok = true;
  for (const Group& g : groups_) {
    if (g.name == mixer.Master()->Name() || mixer.FindGroup(g.name)) continue;
    // No parent means the master group. A named parent must already be in the mixer or stand
    // earlier in the file: "Steps" under "SFX" fails if "SFX" is listed after it.
    AudioMixerGroup* parent = g.parent.empty() ? mixer.Master() : mixer.FindGroup(g.parent);
    if (!parent) {
      Log::Error(file_ + ": group '" + g.name + "' has an unknown parent '" + g.parent + "'");
      ok = false;
      continue;
    }
    if (!mixer.AddGroup(g.name, parent)) {
      Log::Error(file_ + ": the mixer has no room for group '" + g.name + "'");
      ok = false;
    }
  }
  for (const Parameter& p : parameters_) {
    float current = 0;
    // GetFloat serves only as an existence test; the value read is dropped.
    if (mixer.GetFloat(p.name, current)) continue;  // exposed already
    AudioMixerGroup* group = p.group == mixer.Master()->Name() ? mixer.Master() : mixer.FindGroup(p.group);
    if (!group || !mixer.ExposeParameter(p.name, group)) {
      Log::Error(file_ + ": parameter '" + p.name + "' cannot be exposed on group '" + p.group + "'");
      ok = false;
    }
  }
  AudioMixerSnapshot* first = nullptr;
  for (const Snapshot& s : snapshots_) {
    AudioMixerSnapshot* snapshot = mixer.FindSnapshot(s.name);
    // A snapshot the mixer already has keeps its own values; those from the file are not used.
    if (!snapshot) snapshot = mixer.AddSnapshot(s.name, s.values);
    if (!first) first = snapshot;
  }
  // The first snapshot in the file is the starting state, entered with a time of zero, even if the
  // mixer had it before.
  if (first) first->TransitionTo(0);
  return ok;
}

}  // namespace Engine
