// Clip files: curves on properties of an object tree, keys, events; validated element by element.
#include "engine/AnimationClip.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "AnimFileReader.h"
#include "AnimationService.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/TypeRegistry.h"

namespace Engine {
namespace {

// A property as written in a file, before it is split into one curve per channel.
struct PropertyShape {
  // ParseProperty leaves the path empty for its callers to set. For a whole vector or colour,
  // ReadCurve also sets the channel of each curve.
  CurveTarget target;
  int values = 1;           // numbers per key: 1, or 3 for a whole transform vector
  bool isBool = false;      // keys are true/false and hold until the next one
  bool fieldShape = false;  // a whole component field: its values per key give its kind
};

// A letter's position is its channel number, so y is 1 and b is 2. Parsing and PropertyText both
// rely on this order.
constexpr const char* AXES = "xyz";
constexpr const char* CHANNELS = "rgba";

// Checks spelling only: ASCII letters, digits and underscores, with a digit allowed in first
// place.
bool IsIdentifier(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// An empty component selects the object's own transform or active state; otherwise the property
// belongs to the named component. "localPosition.y" gives channel 1 with one value per key, and
// plain "localPosition" gives three values per key. On failure `error` holds the message for the
// caller to report.
std::optional<PropertyShape> ParseProperty(std::string_view component, std::string_view property,
                                          std::string& error) {
  PropertyShape shape;
  if (component.empty()) {
    if (property == "active") {
      shape.target.kind = CurveTarget::Kind::Active;
      shape.isBool = true;
      return shape;
    }
    // Without a dot, substr receives npos and `base` is the whole text.
    size_t dot = property.find('.');
    std::string_view base = property.substr(0, dot);
    if (base == "localPosition") shape.target.kind = CurveTarget::Kind::LocalPosition;
    else if (base == "localScale") shape.target.kind = CurveTarget::Kind::LocalScale;
    else if (base == "localEulerAngles") shape.target.kind = CurveTarget::Kind::LocalEulerAngles;
    else {
      error = "unknown property '" + std::string(property) +
              "' (localPosition, localScale, localEulerAngles with .x .y .z, active; or give a component)";
      return std::nullopt;
    }
    if (dot == std::string_view::npos) {
      shape.values = 3;
      return shape;
    }
    std::string_view axis = property.substr(dot + 1);
    if (axis.size() != 1 || std::string_view(AXES).find(axis[0]) == std::string_view::npos) {
      error = "unknown axis in '" + std::string(property) + "' (x, y or z)";
      return std::nullopt;
    }
    shape.target.channel = static_cast<int>(std::string_view(AXES).find(axis[0]));
    return shape;
  }
  // The component type must be registered, but a field is checked only for its spelling, so an
  // unknown field name passes here.
  if (!TypeRegistry::Find(component)) {
    error = "unknown component type '" + std::string(component) + "'";
    return std::nullopt;
  }
  shape.target.component = std::string(component);
  if (property == "enabled") {
    shape.target.kind = CurveTarget::Kind::Enabled;
    shape.isBool = true;
    return shape;
  }
  shape.target.kind = CurveTarget::Kind::Field;
  size_t dot = property.find('.');
  std::string_view field = property.substr(0, dot);
  if (!IsIdentifier(field)) {
    error = "bad field name in '" + std::string(property) + "'";
    return std::nullopt;
  }
  shape.target.field = std::string(field);
  if (dot == std::string_view::npos) {
    // The text alone cannot tell a number from a vector or colour, so the kind stays open until
    // ReadCurve has seen the keys.
    shape.fieldShape = true;
    return shape;
  }
  // The two letter sets do not overlap, so one letter settles both kind and channel: ".g" means a
  // colour's channel 1, ".y" a vector's channel 1.
  std::string_view channel = property.substr(dot + 1);
  size_t axis = channel.size() == 1 ? std::string_view(AXES).find(channel[0]) : std::string_view::npos;
  size_t c = channel.size() == 1 ? std::string_view(CHANNELS).find(channel[0]) : std::string_view::npos;
  if (axis != std::string_view::npos) {
    shape.target.fieldKind = CurveTarget::FieldKind::Vector;
    shape.target.channel = static_cast<int>(axis);
  } else if (c != std::string_view::npos) {
    shape.target.fieldKind = CurveTarget::FieldKind::Color;
    shape.target.channel = static_cast<int>(c);
  } else {
    error = "unknown channel in '" + std::string(property) + "' (x, y, z of a vector or r, g, b, a of a colour)";
    return std::nullopt;
  }
  return shape;
}

// The text must start with '#', as the first character is removed unchecked; ParseKeyValue tests
// for it before calling.
bool ParseHexColor(std::string_view t, std::vector<float>& out) {
  t.remove_prefix(1);
  unsigned value = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 16);
  if (ec != std::errc() || p != t.data() + t.size() || (t.size() != 6 && t.size() != 8)) return false;
  // Six digits get a full alpha byte, so both forms unpack alike: "#FF8000" becomes 0xFF8000FF,
  // giving 1, about 0.502, 0 and 1.
  if (t.size() == 6) value = (value << 8) | 0xFF;
  out = {((value >> 24) & 0xFF) / 255.f, ((value >> 16) & 0xFF) / 255.f, ((value >> 8) & 0xFF) / 255.f,
         (value & 0xFF) / 255.f};
  return true;
}

// The numbers of one key's value; false when the text does not fit the property.
bool ParseKeyValue(const PropertyShape& shape, std::string_view text, std::vector<float>& out,
                   bool& isBoolText, std::string& error) {
  out.clear();
  // Tells ReadCurve that the key was written as true or false, which a whole field's shape does
  // not reveal.
  isBoolText = false;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text == "true" || text == "false") {
    if (!shape.isBool && !shape.fieldShape) {
      error = "expected a number, not '" + std::string(text) + "'";
      return false;
    }
    out.push_back(text == "true" ? 1.f : 0.f);
    isBoolText = true;
    return true;
  }
  if (!text.empty() && text.front() == '#') {
    // A hex colour yields four numbers at once, so it fits only a whole field, not a single
    // channel or a transform.
    if (!shape.fieldShape || !ParseHexColor(text, out)) {
      error = "bad value '" + std::string(text) + "'";
      return false;
    }
    return true;
  }
  // Any run of spaces and commas is one separator, so "1, 2,,3" gives 1, 2 and 3. Blank text gives
  // no numbers and is refused by the count below.
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == ',')) ++pos;
    if (pos >= text.size()) break;
    size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != ',') ++end;
    float v;
    if (!detail::ParseFloatText(text.substr(pos, end - pos), v)) {
      error = "bad value '" + std::string(text) + "'";
      return false;
    }
    out.push_back(v);
    pos = end;
  }
  size_t wanted = static_cast<size_t>(shape.values);
  // A whole field takes one to four numbers. Other shapes need their exact count, so an on/off
  // property also accepts a single number.
  bool fits = shape.fieldShape ? (out.size() >= 1 && out.size() <= 4) : out.size() == wanted;
  if (!fits) {
    error = shape.fieldShape ? "expected one number, true/false, a vector (2 or 3 numbers) or a colour (4 numbers or #RRGGBBAA)"
                            : "expected " + std::to_string(wanted) + (wanted == 1 ? " number" : " numbers");
    return false;
  }
  return true;
}

std::optional<TangentMode> ParseTangent(std::string_view t) {
  if (detail::EqualsNoCase(t, "linear")) return TangentMode::Linear;
  if (detail::EqualsNoCase(t, "constant")) return TangentMode::Constant;
  if (detail::EqualsNoCase(t, "smooth")) return TangentMode::Smooth;
  return std::nullopt;
}

// The index of the matching name is cast to the enum, so the names must stand in the order of
// enumerators that count up from 0.
std::optional<AnimationWrapMode> ParseWrap(std::string_view t) {
  int i = 0;
  for (std::string_view name : EnumNames<AnimationWrapMode>::names) {
    if (detail::EqualsNoCase(t, name)) return static_cast<AnimationWrapMode>(i);
    ++i;
  }
  return std::nullopt;
}

// "." and an empty path name the same object; storing both as empty gives them one form.
std::string NormalizePath(std::string_view path) {
  if (path == ".") return {};
  return std::string(path);
}

// Appends one curve per channel, and only after all keys have passed, so `out` is unchanged on
// failure. A bad key is reported and skipped while reading goes on, so one pass shows further
// mistakes. Keys "0 1 0" and "0 2 0" on localPosition give three curves, of which the one for
// channel 1 runs from 1 to 2.
bool ReadCurve(const FieldNode& node, std::vector<ClipCurve>& out,
               detail::AnimFileReader& reader) {
  bool ok = reader.CheckAttributes(node, {"path", "component", "property"});
  const std::string* path = reader.Text(node, "path", false);
  const std::string* component = reader.Text(node, "component", false);
  const std::string* property = reader.Text(node, "property", true);
  if (!property) return false;
  std::string error;
  std::optional<PropertyShape> shape = ParseProperty(component ? *component : "", *property, error);
  if (!shape) {
    reader.Error(node, error);
    return false;
  }
  shape->target.path = NormalizePath(path ? *path : "");

  std::vector<std::vector<Keyframe>> channels;
  std::vector<float> values;
  // Starting below zero lets a first key at time 0 pass the strictly increasing test.
  float lastTime = -1;
  for (const FieldNode& key : node.children) {
    if (key.name != "key") {
      reader.Error(key, "unknown element in a curve (expected <key>)");
      ok = false;
      continue;
    }
    bool keyOk = reader.CheckAttributes(key, {"time", "value", "tangent"});
    float time = 0;
    // The reader call stands left of && so that it runs, and logs, even when the attributes were
    // already wrong.
    keyOk = reader.Float(key, "time", time, true) && keyOk;
    const std::string* valueText = reader.Text(key, "value", true);
    // On/off values have nothing to blend, so they are held. A tangent written on such a key is
    // still checked for spelling but then ignored.
    TangentMode tangent = shape->isBool ? TangentMode::Constant : TangentMode::Linear;
    if (const std::string* t = reader.Text(key, "tangent", false)) {
      std::optional<TangentMode> mode = ParseTangent(*t);
      if (!mode) {
        reader.Error(key, "unknown tangent '" + *t + "' (linear, constant or smooth)");
        keyOk = false;
      } else if (!shape->isBool) {
        tangent = *mode;
      }
    }
    bool boolText = false;
    if (valueText && !ParseKeyValue(*shape, *valueText, values, boolText, error)) {
      reader.Error(key, error);
      keyOk = false;
    }
    if (!valueText) keyOk = false;
    if (keyOk && time < 0) {
      reader.Error(key, "a key's time cannot be negative");
      keyOk = false;
    }
    if (keyOk && time <= lastTime) {
      reader.Error(key, "key times must increase");
      keyOk = false;
    }
    // The first accepted key fixes the channel count. For a whole field, "1 2" followed by "1 2 3"
    // is refused, though each would fit alone.
    if (keyOk && !channels.empty() && values.size() != channels.size()) {
      reader.Error(key, "every key of a curve needs the same number of values");
      keyOk = false;
    }
    if (!keyOk) {
      ok = false;
      continue;
    }
    // Only accepted keys move this on, so a key with a bad time or value does not make the
    // following ones look out of order.
    lastTime = time;
    if (channels.empty()) channels.resize(values.size());
    // A whole field may also hold true or false, and such a key is held even if its tangent says
    // linear.
    bool boolKey = shape->isBool || boolText;
    for (size_t c = 0; c < values.size(); ++c) {
      channels[c].push_back({time, values[c], boolKey ? TangentMode::Constant : tangent});
    }
  }
  if (channels.empty()) {
    // When `ok` is already false the cause has been logged, and a second message would only
    // mislead.
    if (ok) reader.Error(node, "a curve needs at least one <key>");
    return false;
  }
  if (!ok) return false;
  // Four values make a colour, two or three a vector; a single value keeps the target's default
  // kind.
  if (shape->fieldShape && channels.size() > 1) {
    shape->target.fieldKind = channels.size() == 4 ? CurveTarget::FieldKind::Color : CurveTarget::FieldKind::Vector;
  }
  for (size_t c = 0; c < channels.size(); ++c) {
    ClipCurve curve{shape->target, AnimationCurve(std::move(channels[c]))};
    // A lone channel keeps what ParseProperty set, such as 1 for "localPosition.y"; numbering it
    // here would turn it into 0.
    if (channels.size() > 1) curve.target.channel = static_cast<int>(c);
    out.push_back(std::move(curve));
  }
  return true;
}

// `out` may be partly filled when this returns false, so the caller must drop it then, as Parse
// does.
bool ReadEvent(const FieldNode& node, AnimationEvent& out, detail::AnimFileReader& reader) {
  bool ok = reader.CheckAttributes(node, {"time", "function", "arg", "argType"});
  ok = reader.Float(node, "time", out.time, true) && ok;
  const std::string* fn = reader.Text(node, "function", true);
  if (!fn) return false;
  if (fn->empty()) {
    reader.Error(node, "an event needs a function name");
    return false;
  }
  out.functionName = *fn;
  if (ok && out.time < 0) {
    reader.Error(node, "an event's time cannot be negative");
    ok = false;
  }
  const std::string* arg = reader.Text(node, "arg", false);
  const std::string* type = reader.Text(node, "argType", false);
  if (type && !arg) {
    reader.Error(node, "argType without arg");
    return false;
  }
  if (arg) {
    // Without argType the argument stays text, so arg="5" passes the string "5" and not a number.
    std::string kind = type ? *type : "string";
    if (kind == "int") {
      int v;
      if (!detail::ParseIntText(*arg, v)) {
        reader.Error(node, "arg is not a whole number: '" + *arg + "'");
        return false;
      }
      out.argument = v;
    } else if (kind == "float") {
      float v;
      if (!detail::ParseFloatText(*arg, v)) {
        reader.Error(node, "arg is not a number: '" + *arg + "'");
        return false;
      }
      out.argument = v;
    } else if (kind == "bool") {
      if (*arg != "true" && *arg != "false") {
        reader.Error(node, "arg is not true or false: '" + *arg + "'");
        return false;
      }
      out.argument = *arg == "true";
    } else if (kind == "string") {
      out.argument = *arg;
    } else {
      reader.Error(node, "unknown argType '" + kind + "' (int, float, bool or string)");
      return false;
    }
  }
  return ok;
}

// "ui/Fade.clip.xml" gives "Fade". A name that is nothing but the extension is kept whole, so
// stripping never leaves an empty name.
std::string BaseName(std::string_view file) {
  size_t slash = file.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  constexpr std::string_view ext = ".clip.xml";
  if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) name.remove_suffix(ext.size());
  return std::string(name);
}

}  // namespace

// Writes a target back in the file's spelling, with the component in front where there is one:
// LocalPosition with channel 1 gives "localPosition.y". A negative channel adds no suffix.
std::string CurveTarget::PropertyText() const {
  auto suffix = [this](const char* names) {
    return channel >= 0 ? std::string(".") + names[channel] : std::string();
  };
  switch (kind) {
    case Kind::LocalPosition: return "localPosition" + suffix(AXES);
    case Kind::LocalScale: return "localScale" + suffix(AXES);
    case Kind::LocalEulerAngles: return "localEulerAngles" + suffix(AXES);
    case Kind::Active: return "active";
    case Kind::Enabled: return component + ".enabled";
    case Kind::Field:
      return component + "." + field + suffix(fieldKind == FieldKind::Color ? CHANNELS : AXES);
  }
  return {};
}

// One AnimationCurve carries one number over time, so a whole transform vector is refused and has
// to be added axis by axis. The reason for a failure is not logged; the caller only gets false.
bool AnimationClip::AddCurve(std::string_view path, std::string_view component, std::string_view property,
                             AnimationCurve curve) {
  std::string error;
  std::optional<PropertyShape> shape = ParseProperty(component, property, error);
  if (!shape || shape->values != 1) return false;
  shape->target.path = NormalizePath(path);
  curves_.push_back({shape->target, std::move(curve)});
  return true;
}

// Keeps the events sorted by time. upper_bound places a new one after those of equal time, so
// events at the same moment stay in the order they were added.
void AnimationClip::AddEvent(AnimationEvent event) {
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

// Returns a clip only if the file has no error at all. Apart from a bad root, mistakes do not end
// the reading, and the verdict falls at the end from the reader's count.
std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string_view file) {
  detail::AnimFileReader reader(file);
  FieldNode root;
  if (!reader.ParseRoot(text, root, "clip")) return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  reader.CheckAttributes(root, {"name", "length", "wrap"});
  const std::string* name = reader.Text(root, "name", false);
  clip->name_ = name ? *name : BaseName(file);
  float length = -1;
  // Float also succeeds when the optional length is absent and leaves -1 in place, so the
  // attribute's presence is tested before a negative value is reported.
  if (reader.Float(root, "length", length, false) && root.Attribute("length") && length < 0) {
    reader.Error(root, "the length cannot be negative");
  }
  if (const std::string* wrap = reader.Text(root, "wrap", false)) {
    std::optional<AnimationWrapMode> mode = ParseWrap(*wrap);
    if (!mode) reader.Error(root, "unknown wrap mode '" + *wrap + "' (once, loop, pingPong, clampForever)");
    else clip->wrapMode_ = *mode;
  }
  std::vector<const FieldNode*> eventNodes;
  float lastTime = 0;
  for (const FieldNode& child : root.children) {
    if (child.name == "curve") {
      // ReadCurve may append several curves for one element, so the start index marks which ones
      // are new.
      size_t before = clip->curves_.size();
      if (ReadCurve(child, clip->curves_, reader)) {
        for (size_t i = before; i < clip->curves_.size(); ++i) {
          lastTime = std::max(lastTime, clip->curves_[i].curve.LastKeyTime());
        }
      }
    } else if (child.name == "event") {
      AnimationEvent event;
      if (ReadEvent(child, event, reader)) {
        lastTime = std::max(lastTime, event.time);
        // The element is kept so that the length check below can name its line; AddEvent sorts, so
        // an index into the events would not lead back to it. The pointers hold because the tree
        // is not changed while they are in use.
        eventNodes.push_back(&child);
        clip->AddEvent(std::move(event));
      }
    } else {
      reader.Error(child, "unknown element in a clip (expected <curve> or <event>)");
    }
  }
  // A stated length wins over the content, and an event after it is an error: with length 2, an
  // event at 2 passes and one at 2.5 does not. Curve keys are not tested against it. Without a
  // length, the latest key or event decides, so a last key at 1.5 and an event at 2 give 2.
  if (root.Attribute("length") && length >= 0) {
    clip->length_ = length;
    for (const FieldNode* node : eventNodes) {
      float t = 0;
      // ReadEvent has already required and parsed this attribute, so it is present and valid here.
      detail::ParseFloatText(*node->Attribute("time"), t);
      if (t > length) reader.Error(*node, "the event comes after the clip's end");
    }
  } else {
    clip->length_ = lastTime;
  }
  if (reader.Failed()) return nullptr;
  return clip;
}

// With a current Runtime the request goes through its AnimationService; without one, the file is
// read and parsed anew on each call.
std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
  if (Runtime::CurrentOrNull()) return detail::AnimationService::Get().Clip(path);
  return detail::ReadClipResource(path);
}

namespace detail {

std::shared_ptr<AnimationClip> ReadClipResource(std::string_view path) {
  std::string file = Resources::FindFile(path, ResourceKind::AnimationClip);
  if (file.empty()) {
    Log::Error("Animation clip not found: " + std::string(path));
    return nullptr;
  }
  std::optional<std::string> text = ReadAnimFile(file);
  // Messages show the resource path instead of the file found on disk. Parse also takes the
  // default clip name from it, so "ui/Fade" yields a clip called "Fade".
  std::string shown = std::string(path) + ".clip.xml";
  if (!text) {
    Log::Error(shown + ": cannot be read");
    return nullptr;
  }
  return AnimationClip::Parse(*text, shown);
}

}  // namespace detail
}  // namespace Engine
