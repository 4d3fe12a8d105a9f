// Reading, copying and calling through a component's Reflect().
#include "engine/Reflection.h"

#include <charconv>
#include <cstdlib>

#include "engine/FloatFormat.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"

namespace Engine {

// Reads, copies and calls through a component's single Reflect(): a Reflector passed to it either
// gathers the fields or searches for an operation. ReadFields matches child elements to gathered
// fields by name, and CopyFields pairs two objects' fields by position. The parsers in detail turn
// trimmed text into values and report bad text through LoadContext::Error, which logs file and
// line. Failure is a false result and not an exception, so one bad field does not keep the others
// from being read.
GameObject* LoadContext::ResolveTemplate(std::string_view path) { return LoadTemplate(path); }

// Counts as well as logs, so the builder can give the number of errors for a whole file.
void LoadContext::Error(const FieldNode& at, std::string_view message) {
  ++errors_;
  Log::Error(file_ + ":" + std::to_string(at.line) + ": <" + at.name + ">: " + std::string(message));
}

namespace {

// One field of a live object: `ptr` points into it, and `type` knows what lies there and how to
// read or copy it. Usable only while that object exists.
struct FieldEntry {
  std::string_view name;
  void* ptr;
  const FieldType* type;
};

class FieldCollector : public Reflector {
 public:
  std::vector<FieldEntry> fields;

 protected:
  void OnField(std::string_view name, void* ptr, const FieldType& type) override {
    fields.push_back({name, ptr, &type});
  }
};

class MethodFinder : public Reflector {
 public:
  explicit MethodFinder(std::string_view name) : name_(name) {}
  MethodFn found;

 protected:
  void OnMethod(std::string_view name, const MethodFn& fn) override {
    // The first operation of that name wins; later ones are ignored.
    if (!found && name == name_) found = fn;
  }

 private:
  std::string_view name_;
};

}  // namespace

// Fields with no element keep the value they had, which is how a component's defaults survive. An
// element given twice is read twice, in file order.
bool ReadFields(const FieldNode& node, const std::function<void(Reflector&)>& reflect, LoadContext& ctx) {
  FieldCollector collector;
  reflect(collector);
  bool ok = true;
  for (const FieldNode& child : node.children) {
    const FieldEntry* entry = nullptr;
    for (const FieldEntry& f : collector.fields) {
      if (f.name == child.name) {
        entry = &f;
        break;
      }
    }
    if (!entry) {
      ctx.Error(child, "unknown field");
      ok = false;
      continue;
    }
    if (!entry->type->Read(child, entry->ptr, ctx)) ok = false;
  }
  return ok;
}

void CopyFields(const std::function<void(Reflector&)>& reflectFrom,
                const std::function<void(Reflector&)>& reflectTo, CopyContext& ctx) {
  FieldCollector from, to;
  reflectFrom(from);
  reflectTo(to);
  // Position works as the key because two components of one type list their fields in the same
  // order; the smaller count keeps the index within both lists.
  size_t n = std::min(from.fields.size(), to.fields.size());
  for (size_t i = 0; i < n; ++i) from.fields[i].type->Copy(from.fields[i].ptr, to.fields[i].ptr, ctx);
}

// Gives an empty function when there is no such operation, so callers must test it before calling.
// The function takes just the argument, as it already belongs to this component.
MethodFn FindMethod(Component& component, std::string_view name) {
  MethodFinder finder(name);
  component.Reflect(finder);
  return finder.found;
}

namespace detail {

bool ParseBool(const FieldNode& n, bool& out, LoadContext& ctx) {
  std::string_view t = TrimXmlSpace(n.text);
  if (t == "true" || t == "1") out = true;
  else if (t == "false" || t == "0") out = false;
  else {
    ctx.Error(n, "expected true or false");
    return false;
  }
  return true;
}

bool ParseLong(const FieldNode& n, long long& out, LoadContext& ctx) {
  std::string_view t = TrimXmlSpace(n.text);
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  // The whole text must be used up: "12" passes, "12px" stops at the p and is refused, as is a
  // number out of range. from_chars takes no leading plus sign. After a failure `out` may have
  // been changed.
  if (ec != std::errc() || p != t.data() + t.size() || t.empty()) {
    ctx.Error(n, "expected a whole number");
    return false;
  }
  return true;
}

bool ParseDouble(const FieldNode& n, double& out, LoadContext& ctx) {
  std::string_view t = TrimXmlSpace(n.text);
  // from_chars ignores the locale, so the decimal sign is a point on every machine.
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  if (ec != std::errc() || p != t.data() + t.size() || t.empty()) {
    ctx.Error(n, "expected a number");
    return false;
  }
  return true;
}

bool ParseFloats(const FieldNode& n, float* out, int count, LoadContext& ctx) {
  std::string_view t = TrimXmlSpace(n.text);
  const char* p = t.data();
  const char* end = t.data() + t.size();
  for (int i = 0; i < count; ++i) {
    while (p < end && (*p == ' ' || *p == ',')) ++p;
    // Goes on where the previous number ended, so "1, 2,3" and "1 2 3" give the same. On an error,
    // numbers before it are already in `out`.
    auto [next, ec] = std::from_chars(p, end, out[i]);
    if (ec != std::errc()) {
      ctx.Error(n, "expected " + std::to_string(count) + " numbers");
      return false;
    }
    p = next;
  }
  while (p < end && *p == ' ') ++p;
  // Too many numbers are an error as well: "1 2 3 4" is refused where three are expected.
  if (p != end) {
    ctx.Error(n, "expected " + std::to_string(count) + " numbers");
    return false;
  }
  return true;
}

bool ParseColor(const FieldNode& n, Color& out, LoadContext& ctx) {
  std::string_view t = TrimXmlSpace(n.text);
  if (!t.empty() && t.front() == '#') {
    t.remove_prefix(1);
    unsigned value = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 16);
    // The length is tested apart from the digits, since "#FFF" is valid hex but has neither six
    // nor eight digits.
    if (ec != std::errc() || p != t.data() + t.size() || (t.size() != 6 && t.size() != 8)) {
      ctx.Error(n, "expected a colour #RRGGBB or #RRGGBBAA");
      return false;
    }
    // Six digits get a full alpha byte: "#FF8000" becomes FF8000FF, which gives 1, 128 / 255 or
    // about 0.5, 0 and 1.
    if (t.size() == 6) value = (value << 8) | 0xFF;
    out = {((value >> 24) & 0xFF) / 255.f, ((value >> 16) & 0xFF) / 255.f,
           ((value >> 8) & 0xFF) / 255.f, (value & 0xFF) / 255.f};
    return true;
  }
  // Without a '#' the text is four numbers, written from `r` onward, so Color must hold its four
  // floats in a row. They are not limited to 0..1.
  return ParseFloats(n, &out.r, 4, ctx);
}

// A null result can mean "none" or "not found"; `ok` is false just for the second. `ref` is looked
// at first, and `res` is ignored when both are given. An empty value is a deliberate none.
GameObject* ReadObjectReference(const FieldNode& n, LoadContext& ctx, bool& ok) {
  ok = true;
  if (const std::string* ref = n.Attribute("ref")) {
    if (ref->empty()) return nullptr;
    GameObject* go = ctx.ResolveObject(*ref);
    if (!go) {
      ctx.Error(n, "no object at path '" + *ref + "'");
      ok = false;
    }
    return go;
  }
  if (const std::string* res = n.Attribute("res")) {
    if (res->empty()) return nullptr;
    GameObject* go = ctx.ResolveTemplate(*res);
    if (!go) {
      ctx.Error(n, "template not loaded: " + *res);
      ok = false;
    }
    return go;
  }
  return nullptr;
}

}  // namespace detail
}  // namespace Engine
