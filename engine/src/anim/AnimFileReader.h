// Shared reading of clip and state-machine files: nodes, attribute checks, numbers, and
// errors that name the file, line and element.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FieldNode.h"

namespace Engine::detail {

class AnimFileReader {
 public:
  explicit AnimFileReader(std::string_view file) : file_(file) {}

  const std::string& File() const { return file_; }
  bool Failed() const { return errors_ > 0; }
  void Error(const FieldNode& at, std::string_view message);

  // Parses the text and checks the root element's name.
  bool ParseRoot(std::string_view text, FieldNode& root, std::string_view rootName);
  // Only these attributes may appear (catches misspelt ones); each unknown one is an error.
  bool CheckAttributes(const FieldNode& n, std::initializer_list<std::string_view> allowed);
  // An attribute's text; none (and an error when `required`) when absent.
  const std::string* Text(const FieldNode& n, std::string_view attr, bool required);
  // A finite number; `out` is left alone when the attribute is absent and not required.
  bool Float(const FieldNode& n, std::string_view attr, float& out, bool required);
  bool Int(const FieldNode& n, std::string_view attr, int& out, bool required);
  bool Bool(const FieldNode& n, std::string_view attr, bool& out, bool required);

 private:
  std::string file_;
  int errors_ = 0;
};

// Reads a whole file; none (logged) when it cannot be read or is too large.
std::optional<std::string> ReadAnimFile(const std::string& file);
bool ParseFloatText(std::string_view text, float& out);
bool ParseIntText(std::string_view text, int& out);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace Engine::detail
