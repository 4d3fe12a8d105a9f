// Scene and template text to nodes, with line numbers and bounds on size and depth.
#include "engine/FieldNode.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/XmlRecord.h"

namespace Engine {
namespace {

// Parses XML with pugixml and copies it into a tree of FieldNode, each with the line it stands on.
// ParseFieldNodes checks size and markup count on the raw text first, then Convert walks the
// elements depth first and stops at the first broken limit. One node counter runs through the
// whole recursion, so its limit holds for the file and not for a branch. On failure the error text
// is set, and root may hold part of the tree.
constexpr size_t kMaxTextBytes = 16 * 1024 * 1024;
// The root has depth 0, so 65 levels pass and the next is refused; this also bounds the recursion
// of Convert.
constexpr int kMaxDepth = 64;
// Elements and attributes of one file: each becomes a node here and often an object, so the
// bound keeps a file of empty elements from taking gigabytes.
constexpr size_t kMaxNodes = size_t{1} << 16;

class LineIndex {
 public:
  explicit LineIndex(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') newlines_.push_back(i);
    }
  }
  int LineOf(std::ptrdiff_t offset) const {
    auto it = std::lower_bound(newlines_.begin(), newlines_.end(), static_cast<size_t>(offset));
    return static_cast<int>(it - newlines_.begin()) + 1;
  }

 private:
  std::vector<size_t> newlines_;
};

bool Convert(const pugi::xml_node& in, FieldNode& out, const LineIndex& lines, int depth,
             size_t& nodes, std::string& error) {
  if (depth > kMaxDepth) {
    error = "line " + std::to_string(lines.LineOf(in.offset_debug())) + ": nested too deeply";
    return false;
  }
  out.name = in.name();
  out.line = lines.LineOf(in.offset_debug());
  for (const pugi::xml_attribute& a : in.attributes()) out.attributes.emplace_back(a.name(), a.value());
  // Counted before going into the children, so a file over the limit stops here without building
  // more.
  nodes += 1 + out.attributes.size();
  if (nodes > kMaxNodes) {
    error = "line " + std::to_string(out.line) + ": more than " + std::to_string(kMaxNodes) +
            " elements and attributes";
    return false;
  }
  for (const pugi::xml_node& child : in.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      // Text on either side of a child element is joined: "a<b/>c" gives "ac".
      out.text += child.value();
    } else if (child.type() == pugi::node_element) {
      out.children.emplace_back();
      // The child is filled in place. The recursion adds only to the child's own lists, so the
      // reference to back() holds.
      if (!Convert(child, out.children.back(), lines, depth + 1, nodes, error)) return false;
    }
  }
  return true;
}

}  // namespace

bool ParseFieldNodes(std::string_view text, FieldNode& root, std::string& error) {
  if (text.size() > kMaxTextBytes) {
    error = "file too large";
    return false;
  }
  if (XmlMarkupCount(text) > 2 * kMaxNodes) {
    error = "more than " + std::to_string(kMaxNodes) + " elements and attributes";
    return false;
  }
  pugi::xml_document doc;
  // Naming the encoding keeps pugixml from guessing another one and converting, so its offsets
  // count bytes of `text`, as LineIndex does.
  pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  LineIndex lines(text);
  if (!result) {
    error = "line " + std::to_string(lines.LineOf(result.offset)) + ": " + result.description();
    return false;
  }
  pugi::xml_node top = doc.document_element();
  if (!top) {
    error = "no root element";
    return false;
  }
  root = FieldNode{};
  size_t nodes = 0;
  return Convert(top, root, lines, 0, nodes, error);
}

}  // namespace Engine
