// Shared reading of clip and state-machine files.
#include "AnimFileReader.h"

#include <charconv>
#include <cmath>

#include "engine/FloatFormat.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine::detail {
// Turns attribute text into typed values, and logs and counts what is wrong with it. The free
// number parsers trim XML space, insist that the whole text is used and write their output only on
// success. The typed readers fetch their text through Text, which reports a missing required
// attribute, then parse it and report bad content through Error. An error does not stop the
// reader; it adds to a count that Failed tests, so a caller can go on and report several mistakes
// in one pass.
bool ParseFloatText(std::string_view text, float& out) {
  text = TrimXmlSpace(text);
  // from_chars refuses a leading plus, so one is dropped here: "+1.5" reads as 1.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars accepts "inf" and "nan", so the finite test is what keeps them out.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The whole text must be one integer that fits an int: "-3" gives -3, while "3.5" stops at the dot
// and fails.
bool ParseIntText(std::string_view text, int& out) {
  text = TrimXmlSpace(text);
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return false;
  out = v;
  return true;
}

// Folds only ASCII letters and ignores the locale; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

std::optional<std::string> ReadAnimFile(const std::string& file) {
  return Resources::ReadFile(file, Resources::MAX_TEXT_BYTES);
}

void AnimFileReader::Error(const FieldNode& at, std::string_view message) {
  ++errors_;
  Log::Error(file_ + ":" + std::to_string(at.line) + ": <" + at.name + ">: " + std::string(message));
}

bool AnimFileReader::ParseRoot(std::string_view text, FieldNode& root, std::string_view rootName) {
  std::string error;
  if (!ParseFieldNodes(text, root, error)) {
    // Without a parsed tree there is no element to name, so this failure is counted and logged
    // here instead of through Error.
    ++errors_;
    Log::Error(file_ + ": " + error);
    return false;
  }
  if (root.name != rootName) {
    Error(root, "expected <" + std::string(rootName) + "> as the root element");
    return false;
  }
  return true;
}

bool AnimFileReader::CheckAttributes(const FieldNode& n, std::initializer_list<std::string_view> allowed) {
  bool ok = true;
  for (const auto& [key, value] : n.attributes) {
    bool known = false;
    for (std::string_view a : allowed) known = known || a == key;
    if (!known) {
      Error(n, "unknown attribute '" + key + "'");
      ok = false;
    }
  }
  return ok;
}

const std::string* AnimFileReader::Text(const FieldNode& n, std::string_view attr, bool required) {
  const std::string* v = n.Attribute(attr);
  if (!v && required) Error(n, "missing attribute '" + std::string(attr) + "'");
  return v;
}

bool AnimFileReader::Float(const FieldNode& n, std::string_view attr, float& out, bool required) {
  const std::string* v = Text(n, attr, required);
  // An absent optional attribute counts as success and leaves the caller's default in `out`; a
  // missing required one was already logged by Text.
  if (!v) return !required;
  if (!ParseFloatText(*v, out)) {
    Error(n, "'" + std::string(attr) + "' is not a number: '" + *v + "'");
    return false;
  }
  return true;
}

bool AnimFileReader::Int(const FieldNode& n, std::string_view attr, int& out, bool required) {
  const std::string* v = Text(n, attr, required);
  if (!v) return !required;
  if (!ParseIntText(*v, out)) {
    Error(n, "'" + std::string(attr) + "' is not a whole number: '" + *v + "'");
    return false;
  }
  return true;
}

bool AnimFileReader::Bool(const FieldNode& n, std::string_view attr, bool& out, bool required) {
  const std::string* v = Text(n, attr, required);
  if (!v) return !required;
  if (*v == "true" || *v == "1") out = true;
  else if (*v == "false" || *v == "0") out = false;
  else {
    Error(n, "'" + std::string(attr) + "' is not true or false: '" + *v + "'");
    return false;
  }
  return true;
}

}  // namespace Engine::detail
