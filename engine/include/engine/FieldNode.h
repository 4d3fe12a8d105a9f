// An authored value as read from a scene or template file: an element with text, attributes
// and children, and the line it stands on for error messages.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct FieldNode {
  std::string name;
  std::string text;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<FieldNode> children;
  int line = 0;

  const std::string* Attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes) {
      if (k == key) return &v;
    }
    return nullptr;
  }
  const FieldNode* Child(std::string_view childName) const {
    for (const auto& c : children) {
      if (c.name == childName) return &c;
    }
    return nullptr;
  }
};

// Parses XML text into nodes. Returns false with a message (line included) on malformed text
// or on documents deeper or larger than the loader accepts.
bool ParseFieldNodes(std::string_view text, FieldNode& root, std::string& error);

}  // namespace Engine
