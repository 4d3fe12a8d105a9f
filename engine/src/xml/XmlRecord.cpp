// The text side of the stored records: writing the exact document, parsing it within bounds.
#include "engine/XmlRecord.h"

#include <charconv>
#include <cstring>

#include "engine/Log.h"

namespace Engine {
namespace {

// Builds indented XML text from calls in document order, and turns stored text back into a checked
// pugixml tree. The writer appends to one string and shares two pieces of state between calls: the
// nesting depth, and whether the last start tag still lacks its closing bracket. On the reading
// side ParseDocument tests the raw text, parses it, then checks the tree before its root may be
// used; XmlReadContext draws values from that tree. Failures return false and put a message in an
// error string the caller may omit.
constexpr std::string_view DECLARATION = R"(<?xml version="1.0" encoding="utf-16"?>)";
constexpr std::string_view NAMESPACES =
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
    R"( xmlns:xsd="http://www.w3.org/2001/XMLSchema")";
// Stored text has always had LF line ends; CRLF reads the same.
constexpr char NEW_LINE = '\n';
constexpr int INDENT = 2;

// Writes no leading zero: 0x0D gives the single digit D, 0x1F gives 1F.
void AppendCharReference(std::string& out, unsigned char c) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  out += "&#x";
  if (c >= 16) out += HEX[c >> 4];
  out += HEX[c & 15];
  out += ';';
}

// Markup characters become entities. Control characters become character references so that
// they survive the reader's line-end and attribute-whitespace normalisation; NUL cannot be
// represented in XML at all and is dropped.
void AppendEscaped(std::string& out, std::string_view text, bool inAttribute) {
  // Start of the bytes not yet copied. Plain runs go out in one piece: for a<b the run "a" is
  // flushed at index 1, the entity follows, plainStart becomes 2, and the last flush adds "b".
  std::size_t plainStart = 0;
  auto flush = [&](std::size_t end) { out.append(text.data() + plainStart, end - plainStart); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because bytes of multi-byte UTF-8 characters could otherwise be negative and pass
    // the control test below.
    auto c = static_cast<unsigned char>(text[i]);
    const char* entity = nullptr;
    switch (c) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': entity = inAttribute ? "&quot;" : nullptr; break;
      default: break;
    }
    // Tab and LF stay literal in element text only. CR becomes a reference in both places, since a
    // literal one would read back as LF.
    bool control = c < 0x20 && !(c == '\t' && !inAttribute) && !(c == '\n' && !inAttribute);
    if (!entity && !control) continue;
    flush(i);
    plainStart = i + 1;
    if (entity) {
      out += entity;
    } else if (c != 0) {
      AppendCharReference(out, c);
    }
  }
  flush(text.size());
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Starts with the node itself, not the one after it; a null node, or no element left, gives a null
// node.
pugi::xml_node FirstElement(pugi::xml_node node) {
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

std::size_t AttributeCount(pugi::xml_node node) {
  std::size_t count = 0;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) ++count;
  return count;
}

// Checks element nesting and the number of elements and attributes below `root`, walked
// without recursion so that the walk itself is bounded.
bool WithinShape(pugi::xml_node root, std::string* error) {
  int depth = 1;
  std::size_t nodes = 1 + AttributeCount(root);
  pugi::xml_node node = root;
  while (true) {
    if (nodes > XML_MAX_NODES) {
      SetError(error, "XML document with more than " + std::to_string(XML_MAX_NODES) +
                          " elements and attributes");
      return false;
    }
    if (pugi::xml_node child = FirstElement(node.first_child())) {
      // The root is level 1, so its first child makes depth 2. Moving to a sibling leaves depth
      // alone and each climb takes one off.
      if (++depth > XML_MAX_DEPTH) {
        SetError(error, "XML document deeper than " + std::to_string(XML_MAX_DEPTH) + " levels");
        return false;
      }
      node = child;
      nodes += 1 + AttributeCount(node);
      continue;
    }
    // No element child: on to the next element sibling, climbing as far as needed.
    while (true) {
      // Must come before the sibling and parent steps: past the root the climb would reach null
      // nodes, never equal the root and never end.
      if (node == root) return true;
      if (pugi::xml_node next = FirstElement(node.next_sibling())) {
        node = next;
        nodes += 1 + AttributeCount(node);
        break;
      }
      node = node.parent();
      --depth;
    }
  }
}

}  // namespace

// A rough count taken without parsing. An equals sign in plain text counts too.
std::size_t XmlMarkupCount(std::string_view text) {
  std::size_t marks = 0;
  for (char c : text) marks += c == '<' || c == '=';
  return marks;
}

XmlWriter::XmlWriter() { out_.reserve(1024); }

void XmlWriter::Declaration() { out_ += DECLARATION; }

// Finishes the parent's start tag if it is still open, then starts a new indented line; at depth 2
// that is 4 spaces. The very first output gets no line break.
void XmlWriter::OpenChild() {
  if (startTagOpen_) {
    out_ += '>';
    startTagOpen_ = false;
  }
  if (!out_.empty()) out_ += NEW_LINE;
  out_.append(static_cast<std::size_t>(depth_ * INDENT), ' ');
}

void XmlWriter::BeginElement(std::string_view name) {
  OpenChild();
  out_ += '<';
  out_ += name;
  // The closing bracket is held back so that attributes can still be added and EndElement can
  // choose the short form.
  startTagOpen_ = true;
  ++depth_;
}

void XmlWriter::Namespaces() { out_ += NAMESPACES; }

// Valid only while the start tag is open, before any child is written. The value is escaped but
// the name goes out as given.
void XmlWriter::Attribute(std::string_view name, std::string_view value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  AppendEscaped(out_, value, true);
  out_ += '"';
}

// Complete in one call, so it leaves depth_ alone and takes no EndElement.
void XmlWriter::TextElement(std::string_view name, std::string_view text) {
  OpenChild();
  out_ += '<';
  out_ += name;
  if (text.empty()) {
    out_ += " />";
    return;
  }
  out_ += '>';
  AppendEscaped(out_, text, false);
  out_ += "</";
  out_ += name;
  out_ += '>';
}

void XmlWriter::EndElement(std::string_view name) {
  // Lowered first so that the end tag lines up with its start tag.
  --depth_;
  // Still open means no child was written since BeginElement, so the element closes itself.
  if (startTagOpen_) {
    out_ += " />";
    startTagOpen_ = false;
    return;
  }
  out_ += NEW_LINE;
  out_.append(static_cast<std::size_t>(depth_ * INDENT), ' ');
  out_ += "</";
  out_ += name;
  out_ += '>';
}

bool XmlReadContext::Fail(std::string message) {
  SetError(error_, std::move(message));
  return false;
}

bool XmlReadContext::BadValue(std::string_view kind, std::string_view name,
                              std::string_view value, std::ptrdiff_t offset) {
  constexpr std::size_t SHOWN = 40;  // enough to recognise the value, bounded for the log
  std::string message = "Bad value '";
  message += value.substr(0, SHOWN);
  if (value.size() > SHOWN) message += "...";
  message += "' for ";
  message += kind;
  message += " '";
  message += name;
  message += "' at offset ";
  message += std::to_string(offset);
  return Fail(std::move(message));
}

// The view is not a copy owned by the caller. A single piece points into the document; several
// pieces, such as text beside a CDATA section, point into joined_, which the next joining call
// overwrites.
bool XmlReadContext::ElementText(pugi::xml_node node, std::string_view& text) {
  pugi::xml_node first;
  int pieces = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    pugi::xml_node_type type = child.type();
    if (type == pugi::node_element) {
      return Fail("Element '" + std::string(node.name()) + "' holds elements where a value " +
                  "was expected at offset " + std::to_string(node.offset_debug()));
    }
    if (type == pugi::node_pcdata || type == pugi::node_cdata) {
      if (pieces++ == 0) first = child;
    }
  }
  if (pieces == 0) {
    text = {};
  } else if (pieces == 1) {
    text = first.value();
  } else {
    joined_.clear();
    for (pugi::xml_node child = first; child; child = child.next_sibling()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
        joined_ += child.value();
    }
    text = joined_;
  }
  return true;
}

namespace XmlDetail {

// Cheap checks on the raw text run first, so oversized input is refused before a tree is built.
// Use root only after a true result, and only while document lives, since it is a handle into it.
bool ParseDocument(pugi::xml_document& document, std::string_view text,
                   std::string_view rootName, pugi::xml_node& root, std::string* error) {
  if (rootName.empty()) {
    SetError(error, "The record type declares no root element name");
    return false;
  }
  if (text.size() > XML_MAX_DOCUMENT_BYTES) {
    SetError(error, "XML document larger than " + std::to_string(XML_MAX_DOCUMENT_BYTES) +
                        " bytes");
    return false;
  }
  // The parser stops at NUL as if the text ended there; XML cannot contain it anyway.
  if (const void* nul = std::memchr(text.data(), 0, text.size())) {
    SetError(error, "Malformed XML: NUL character at offset " +
                        std::to_string(static_cast<const char*>(nul) - text.data()));
    return false;
  }
  // An element with separate start and end tags has two opening brackets and an attribute has one
  // equals sign, hence the factor of two. WithinShape makes the exact count later.
  if (XmlMarkupCount(text) > 2 * XML_MAX_NODES) {
    SetError(error, "XML document with more than " + std::to_string(XML_MAX_NODES) +
                        " elements and attributes");
    return false;
  }
  // Stored text declares utf-16 but is held as UTF-8 bytes: the declaration is not obeyed.
  // Whitespace-only text is kept only where it is an element's whole content (a string " ").
  // Fragment mode keeps text outside the root, which the checks below refuse.
  constexpr unsigned OPTIONS =
      pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
  // load_buffer parses its own copy, so text need not outlive the document.
  pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), OPTIONS, pugi::encoding_utf8);
  if (!result) {
    SetError(error, std::string("Malformed XML: ") + result.description() + " at offset " +
                        std::to_string(result.offset));
    return false;
  }

  root = pugi::xml_node();
  for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) {
      if (root) {
        SetError(error, "Malformed XML: more than one root element");
        return false;
      }
      root = child;
    } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      SetError(error, "Malformed XML: text outside the root element");
      return false;
    }
  }
  // Fragment mode accepts empty text, so that case is refused here.
  if (!root) {
    SetError(error, "Malformed XML: no root element");
    return false;
  }

  if (!WithinShape(root, error)) return false;

  if (rootName != root.name()) {
    SetError(error, "Root element '" + std::string(root.name()) + "' where '" +
                        std::string(rootName) + "' was expected");
    return false;
  }
  return true;
}

// Case matters, so "True" is refused; on refusal value keeps what it held.
bool ParseBool(std::string_view text, bool& value) {
  text = TrimXmlSpace(text);
  if (text == "true" || text == "1") {
    value = true;
    return true;
  }
  if (text == "false" || text == "0") {
    value = false;
    return true;
  }
  return false;
}

void AppendInt(std::string& out, long long value) {
  // The longest value, the minimum of a 64-bit integer, takes 20 characters, so the conversion
  // fits.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void ReportUnnamedEnum(std::string_view element, long long value) {
  Log::Error("XML enumeration value " + std::to_string(value) + " of '" + std::string(element) +
             "' has no name");
}

// A missing, false or unreadable attribute all mean not nil. The prefix is matched literally,
// without resolving namespaces.
bool IsNil(pugi::xml_node node) {
  pugi::xml_attribute nil = node.attribute("xsi:nil");
  if (!nil) return false;
  bool value = false;
  return ParseBool(nil.value(), value) && value;
}

void ReportWriteWithoutRoot() {
  Log::Error("XML record written without a root element name");
}

bool ReportException(std::string* error, const char* what) {
  SetError(error, std::string("XML record could not be read: ") + what);
  return false;
}

}  // namespace XmlDetail
}  // namespace Engine
