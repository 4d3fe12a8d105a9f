// Stored records as XML text and back, from a schema that each record type declares once.
//
// A record declares its members in the order they are written:
//
//   struct Level {
//     int id = 0;
//     int BestScore = 0;
//     std::optional<std::string> Title;
//     static void Schema(Engine::XmlSchema<Level>& s) {
//       s.Root("Level");
//       s.Attribute("id", &Level::id);
//       s.Element("BestScore", &Level::BestScore);
//       s.Element("Title", &Level::Title);
//     }
//   };
//
//   std::string text = Engine::XmlWrite(level);
//   std::string error;
//   std::optional<Level> copy = Engine::XmlRead<Level>(text, &error);
//
// Values: int, float, double, bool, std::string, std::optional<std::string> (none is omitted),
// enumerations with a names table (engine/XmlEnumName.h), nested records (themselves, or
// std::optional / std::unique_ptr of them, omitted when empty). Collections: std::vector of a
// value or a record, either wrapped (Array) or flat (List). docs/xml-records.md shows the text.
#pragma once

#include <pugixml.hpp>

#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/FloatFormat.h"
#include "engine/XmlEnumName.h"

namespace Engine {

// Bounds on outside text: deeper or larger documents are refused before any record is read.
// The node bound (elements and attributes together) keeps memory in proportion: a record of
// empty elements would otherwise build a whole record for every few bytes of text.
constexpr int XML_MAX_DEPTH = 64;
constexpr std::size_t XML_MAX_DOCUMENT_BYTES = 16 * 1024 * 1024;
constexpr std::size_t XML_MAX_NODES = std::size_t{1} << 16;

// The '<' and '=' characters of `text`: counted before parsing, an upper bound on what the
// parser would build, since every element starts with '<' (its end tag with another) and every
// attribute has its '='. Text with more than twice a node bound is refused unparsed.
std::size_t XmlMarkupCount(std::string_view text);

// Builds the text of one document: indentation, empty elements as "<Name />", escaping.
class XmlWriter {
 public:
  XmlWriter();

  void Declaration();
  void BeginElement(std::string_view name);
  void Namespaces();  // the xsi and xsd declarations that the root element carries
  void Attribute(std::string_view name, std::string_view value);
  void TextElement(std::string_view name, std::string_view text);
  void EndElement(std::string_view name);

  // A buffer for one value's text, reused so that writing a number allocates nothing.
  std::string& Scratch() {
    scratch_.clear();
    return scratch_;
  }
  std::string Take() { return std::move(out_); }

 private:
  void OpenChild();

  std::string out_;
  std::string scratch_;
  int depth_ = 0;
  bool startTagOpen_ = false;
};

// The state of one read. The first failure ends the read and its message is kept.
class XmlReadContext {
 public:
  explicit XmlReadContext(std::string* error) : error_(error) {}

  // Always false, so that a reader can `return context.Fail(...)`.
  bool Fail(std::string message);
  bool BadValue(std::string_view kind, std::string_view name, std::string_view value,
                std::ptrdiff_t offset);
  // The text of a value element: its character data, or a failure when it holds elements.
  bool ElementText(pugi::xml_node node, std::string_view& text);

 private:
  std::string* error_;
  std::string joined_;
};

template <class T>
class XmlSchema;

namespace XmlDetail {

template <class T>
concept Record = std::default_initializable<T> && requires(XmlSchema<T>& schema) {
  T::Schema(schema);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { XmlEnumNames(e) } -> std::convertible_to<std::span<const XmlEnumName<E>>>;
};

template <class V>
concept Scalar = std::same_as<V, int> || std::same_as<V, float> || std::same_as<V, double> ||
                 std::same_as<V, bool> || std::same_as<V, std::string> || NamedEnum<V>;

template <class V>
struct NullableRecord : std::false_type {};
template <Record R>
struct NullableRecord<std::optional<R>> : std::true_type {
  using Inner = R;
};
template <Record R>
struct NullableRecord<std::unique_ptr<R>> : std::true_type {
  using Inner = R;
};

template <class V>
concept NullableString = std::same_as<V, std::optional<std::string>>;

// What may stand as one element: a value, a record, or a string or record that may be none.
template <class V>
concept ElementValue = Scalar<V> || Record<V> || NullableString<V> || NullableRecord<V>::value;

// Non-template helpers (XmlRecord.cpp).
bool ParseDocument(pugi::xml_document& document, std::string_view text,
                   std::string_view rootName, pugi::xml_node& root, std::string* error);
bool ParseBool(std::string_view text, bool& value);
void AppendInt(std::string& out, long long value);
void ReportUnnamedEnum(std::string_view element, long long value);
bool IsNil(pugi::xml_node node);
void ReportWriteWithoutRoot();
bool ReportException(std::string* error, const char* what);

template <Scalar V>
void AppendScalar(std::string& out, const V& value, std::string_view name);
template <Scalar V>
bool ParseScalar(std::string_view text, V& value);
template <class V>
bool IsAbsent(const V& value);
template <ElementValue V>
void WriteValueElement(XmlWriter& writer, std::string_view name, const V& value);
template <ElementValue V>
bool ReadValueElement(pugi::xml_node node, V& value, XmlReadContext& context);
template <Record T>
void WriteRecordBody(XmlWriter& writer, const T& record);
template <Record T>
bool ReadRecordBody(pugi::xml_node node, T& record, XmlReadContext& context);
template <Record T>
const XmlSchema<T>& SchemaOf();

}  // namespace XmlDetail

// The members of one record type. Attributes go on the start tag wherever they are declared;
// elements, arrays, lists and properties follow in declared order. Reading matches names in
// any order, ignores unknown names and keeps the constructor's value for missing members.
template <class T>
class XmlSchema {
 public:
  // The element name of the record as the root of a document.
  void Root(std::string_view name) { root_ = name; }

  // A value on the start tag: a scalar, or a std::optional<std::string> omitted when none.
  template <class V>
  void Attribute(std::string_view name, V T::*field) {
    static_assert(XmlDetail::Scalar<V> || XmlDetail::NullableString<V>,
                  "an attribute holds a scalar or an optional string");
    Member member;
    member.name = name;
    member.isAttribute = true;
    member.write = [name = member.name, field](const T& record, XmlWriter& writer) {
      const V& value = record.*field;
      if constexpr (XmlDetail::NullableString<V>) {
        if (value) writer.Attribute(name, *value);
      } else {
        std::string& text = writer.Scratch();
        XmlDetail::AppendScalar(text, value, name);
        writer.Attribute(name, text);
      }
    };
    member.readAttribute = [field](T& record, std::string_view text) {
      if constexpr (XmlDetail::NullableString<V>) {
        (record.*field).emplace(text);
        return true;
      } else {
        return XmlDetail::ParseScalar(text, record.*field);
      }
    };
    members_.push_back(std::move(member));
  }

  template <class V>
  void Element(std::string_view name, V T::*field) {
    static_assert(XmlDetail::ElementValue<V>,
                  "an element holds a scalar, a record, or an optional string or record; "
                  "collections are declared with Array or List");
    Member member;
    member.name = name;
    member.write = [name = member.name, field](const T& record, XmlWriter& writer) {
      if (!XmlDetail::IsAbsent(record.*field))
        XmlDetail::WriteValueElement(writer, name, record.*field);
    };
    member.readElement = [field](T& record, pugi::xml_node node, bool, XmlReadContext& context) {
      return XmlDetail::ReadValueElement(node, record.*field, context);
    };
    members_.push_back(std::move(member));
  }

  // A wrapped collection: <name><itemName .../>...</name>, written even when empty.
  template <class V>
  void Array(std::string_view name, std::string_view itemName, std::vector<V> T::*field) {
    static_assert(XmlDetail::Scalar<V> || XmlDetail::Record<V>,
                  "array items are scalars or records");
    Member member;
    member.name = name;
    member.write = [name = member.name, item = std::string(itemName), field](
                       const T& record, XmlWriter& writer) {
      writer.BeginElement(name);
      for (const V& value : record.*field) XmlDetail::WriteValueElement(writer, item, value);
      writer.EndElement(name);
    };
    member.readElement = [item = std::string(itemName), field](
                             T& record, pugi::xml_node node, bool, XmlReadContext& context) {
      std::vector<V> values;
      for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || item != child.name()) continue;
        V value{};
        if (!XmlDetail::ReadValueElement(child, value, context)) return false;
        values.push_back(std::move(value));
      }
      record.*field = std::move(values);
      return true;
    };
    members_.push_back(std::move(member));
  }

  // A flat collection: one <itemName> per item directly inside the record, nothing when empty.
  // Items read replace the constructor's list; without any, the constructor's list stays.
  template <class V>
  void List(std::string_view itemName, std::vector<V> T::*field) {
    static_assert(XmlDetail::Scalar<V> || XmlDetail::Record<V>,
                  "list items are scalars or records");
    Member member;
    member.name = itemName;
    member.listSlot = listCount_++;
    member.write = [item = member.name, field](const T& record, XmlWriter& writer) {
      for (const V& value : record.*field) XmlDetail::WriteValueElement(writer, item, value);
    };
    member.readElement = [field](T& record, pugi::xml_node node, bool firstItem,
                                 XmlReadContext& context) {
      if (firstItem) (record.*field).clear();
      V value{};
      if (!XmlDetail::ReadValueElement(node, value, context)) return false;
      (record.*field).push_back(std::move(value));
      return true;
    };
    members_.push_back(std::move(member));
  }

  // A value written through a getter and applied on read through a setter, so that whatever
  // the setter does (raise an event) happens when the record is read.
  template <class Getter, class Setter>
  void Property(std::string_view name, Getter getter, Setter setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
    static_assert(XmlDetail::Scalar<V> || XmlDetail::NullableString<V>,
                  "a property holds a scalar or an optional string");
    static_assert(std::is_invocable_v<Setter, T&, V>, "the setter takes the getter's value");
    Member member;
    member.name = name;
    member.write = [name = member.name, getter](const T& record, XmlWriter& writer) {
      V value = std::invoke(getter, record);
      if (!XmlDetail::IsAbsent(value)) XmlDetail::WriteValueElement(writer, name, value);
    };
    member.readElement = [setter](T& record, pugi::xml_node node, bool,
                                  XmlReadContext& context) {
      V value{};
      if (!XmlDetail::ReadValueElement(node, value, context)) return false;
      std::invoke(setter, record, std::move(value));
      return true;
    };
    members_.push_back(std::move(member));
  }

  const std::string& RootName() const { return root_; }

  // The reader's and writer's view of one declared member.
  struct Member {
    std::string name;  // attribute or element name; for a list, the item name
    bool isAttribute = false;
    int listSlot = -1;
    std::function<void(const T&, XmlWriter&)> write;
    std::function<bool(T&, std::string_view)> readAttribute;
    std::function<bool(T&, pugi::xml_node, bool, XmlReadContext&)> readElement;
  };
  const std::vector<Member>& Members() const { return members_; }
  int ListCount() const { return listCount_; }

 private:
  std::string root_;
  std::vector<Member> members_;
  int listCount_ = 0;
};

namespace XmlDetail {

template <Record T>
const XmlSchema<T>& SchemaOf() {
  static const XmlSchema<T> schema = [] {
    XmlSchema<T> built;
    T::Schema(built);
    return built;
  }();
  return schema;
}

template <Scalar V>
void AppendScalar(std::string& out, const V& value, std::string_view name) {
  if constexpr (std::same_as<V, int>) {
    AppendInt(out, value);
  } else if constexpr (std::same_as<V, float>) {
    AppendFloat(out, value);
  } else if constexpr (std::same_as<V, double>) {
    AppendDouble(out, value);
  } else if constexpr (std::same_as<V, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::same_as<V, std::string>) {
    out += value;
  } else {
    for (const XmlEnumName<V>& entry : std::span<const XmlEnumName<V>>(XmlEnumNames(value))) {
      if (entry.value == value) {
        out += entry.name;
        return;
      }
    }
    // A value outside the table is a fault in the code; the number keeps it visible.
    auto number = static_cast<long long>(value);
    ReportUnnamedEnum(name, number);
    AppendInt(out, number);
  }
}

template <Scalar V>
bool ParseScalar(std::string_view text, V& value) {
  if constexpr (std::same_as<V, int>) {
    std::optional<int> parsed = ParseInt(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
  } else if constexpr (std::same_as<V, float>) {
    std::optional<float> parsed = ParseFloat(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
  } else if constexpr (std::same_as<V, double>) {
    std::optional<double> parsed = ParseDouble(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
  } else if constexpr (std::same_as<V, bool>) {
    return ParseBool(text, value);
  } else if constexpr (std::same_as<V, std::string>) {
    value.assign(text);
    return true;
  } else {
    for (const XmlEnumName<V>& entry : std::span<const XmlEnumName<V>>(XmlEnumNames(value))) {
      if (entry.name == text) {
        value = entry.value;
        return true;
      }
    }
    return false;
  }
}

template <class V>
bool IsAbsent(const V& value) {
  if constexpr (NullableString<V> || NullableRecord<V>::value) {
    return !value;
  } else {
    return false;
  }
}

template <ElementValue V>
void WriteValueElement(XmlWriter& writer, std::string_view name, const V& value) {
  if constexpr (Scalar<V>) {
    std::string& text = writer.Scratch();
    AppendScalar(text, value, name);
    writer.TextElement(name, text);
  } else if constexpr (Record<V>) {
    writer.BeginElement(name);
    WriteRecordBody(writer, value);
    writer.EndElement(name);
  } else {
    if (value) WriteValueElement(writer, name, *value);
  }
}

template <ElementValue V>
bool ReadValueElement(pugi::xml_node node, V& value, XmlReadContext& context) {
  if constexpr (Scalar<V>) {
    std::string_view text;
    if (!context.ElementText(node, text)) return false;
    if (!ParseScalar(text, value))
      return context.BadValue("element", node.name(), text, node.offset_debug());
    return true;
  } else if constexpr (Record<V>) {
    // A present element makes a new record, as stored records have always been read: its
    // missing members get the record's own defaults, not what the enclosing constructor set.
    V fresh{};
    if (!ReadRecordBody(node, fresh, context)) return false;
    value = std::move(fresh);
    return true;
  } else if constexpr (NullableString<V>) {
    if (IsNil(node)) {
      value.reset();
      return true;
    }
    std::string text;
    if (!ReadValueElement(node, text, context)) return false;
    value = std::move(text);
    return true;
  } else {
    if (IsNil(node)) {
      value = {};
      return true;
    }
    using R = typename NullableRecord<V>::Inner;
    R fresh{};
    if (!ReadRecordBody(node, fresh, context)) return false;
    if constexpr (std::is_same_v<V, std::optional<R>>) {
      value = std::move(fresh);
    } else {
      value = std::make_unique<R>(std::move(fresh));
    }
    return true;
  }
}

template <Record T>
void WriteRecordBody(XmlWriter& writer, const T& record) {
  const auto& members = SchemaOf<T>().Members();
  for (const auto& member : members) {
    if (member.isAttribute) member.write(record, writer);
  }
  for (const auto& member : members) {
    if (!member.isAttribute) member.write(record, writer);
  }
}

template <Record T>
bool ReadRecordBody(pugi::xml_node node, T& record, XmlReadContext& context) {
  const XmlSchema<T>& schema = SchemaOf<T>();
  const auto& members = schema.Members();
  const std::size_t count = members.size();

  for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    std::string_view name = attribute.name();
    for (const auto& member : members) {
      if (!member.isAttribute || member.name != name) continue;
      if (!member.readAttribute(record, attribute.value()))
        return context.BadValue("attribute", name, attribute.value(), node.offset_debug());
      break;
    }
  }

  std::vector<char> listSeen(static_cast<std::size_t>(schema.ListCount()), 0);
  // Stored documents list members in declared order, so the search starts where the last
  // match was: in-order text costs one or two comparisons per element.
  std::size_t hint = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element || count == 0) continue;
    std::string_view name = child.name();
    for (std::size_t step = 0; step < count; ++step) {
      std::size_t index = (hint + step) % count;
      const auto& member = members[index];
      if (member.isAttribute || member.name != name) continue;
      hint = index;
      bool firstItem = false;
      if (member.listSlot >= 0) {
        firstItem = listSeen[static_cast<std::size_t>(member.listSlot)] == 0;
        listSeen[static_cast<std::size_t>(member.listSlot)] = 1;
      }
      if (!member.readElement(record, child, firstItem, context)) return false;
      break;
    }
  }
  return true;
}

template <Record T>
void WriteRoot(XmlWriter& writer, std::string_view rootName, const T& record) {
  writer.BeginElement(rootName);
  writer.Namespaces();
  WriteRecordBody(writer, record);
  writer.EndElement(rootName);
}

}  // namespace XmlDetail

// The document of one record, under the root name its schema declares.
template <XmlDetail::Record T>
std::string XmlWrite(const T& record) {
  const std::string& rootName = XmlDetail::SchemaOf<T>().RootName();
  if (rootName.empty()) {
    XmlDetail::ReportWriteWithoutRoot();
    return {};
  }
  XmlWriter writer;
  writer.Declaration();
  XmlDetail::WriteRoot(writer, rootName, record);
  return writer.Take();
}

// A record read from a document, or none with the reason in `error`. Never throws.
template <XmlDetail::Record T>
std::optional<T> XmlRead(std::string_view text, std::string* error = nullptr) {
  try {
    pugi::xml_document document;
    pugi::xml_node root;
    if (!XmlDetail::ParseDocument(document, text, XmlDetail::SchemaOf<T>().RootName(), root,
                                  error))
      return std::nullopt;
    XmlReadContext context(error);
    std::optional<T> record(std::in_place);
    if (!XmlDetail::ReadRecordBody(root, *record, context)) return std::nullopt;
    return record;
  } catch (const std::exception& exception) {
    XmlDetail::ReportException(error, exception.what());
    return std::nullopt;
  }
}

// A document whose root is a list of items: <rootName><itemName/>...</rootName>.
template <class V>
  requires XmlDetail::Scalar<V> || XmlDetail::Record<V>
std::string XmlWriteArray(const std::vector<V>& items, std::string_view rootName,
                          std::string_view itemName) {
  XmlWriter writer;
  writer.Declaration();
  writer.BeginElement(rootName);
  writer.Namespaces();
  for (const V& item : items) XmlDetail::WriteValueElement(writer, itemName, item);
  writer.EndElement(rootName);
  return writer.Take();
}

template <class V>
  requires XmlDetail::Scalar<V> || XmlDetail::Record<V>
std::optional<std::vector<V>> XmlReadArray(std::string_view text, std::string_view rootName,
                                           std::string_view itemName,
                                           std::string* error = nullptr) {
  try {
    pugi::xml_document document;
    pugi::xml_node root;
    if (!XmlDetail::ParseDocument(document, text, rootName, root, error)) return std::nullopt;
    XmlReadContext context(error);
    std::vector<V> items;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element || itemName != child.name()) continue;
      V item{};
      if (!XmlDetail::ReadValueElement(child, item, context)) return std::nullopt;
      items.push_back(std::move(item));
    }
    return items;
  } catch (const std::exception& exception) {
    XmlDetail::ReportException(error, exception.what());
    return std::nullopt;
  }
}

}  // namespace Engine
