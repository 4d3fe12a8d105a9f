// The names of an enumeration's members as stored records write them. Stands apart from the
// record reader and writer, so that a header declaring an enumeration need not include them.
#pragma once

#include <string_view>

namespace Engine {

// One member name of an enumeration. An enumeration gets its table from a function found by
// argument-dependent lookup: beside the enumeration, or a friend of the class it is nested in.
//
//   inline std::span<const Engine::XmlEnumName<Mode>> XmlEnumNames(Mode) {
//     static constexpr Engine::XmlEnumName<Mode> NAMES[] = {{Mode::Easy, "Easy"},
//                                                           {Mode::Hard, "Hard"}};
//     return NAMES;
//   }
template <class E>
struct XmlEnumName {
  E value;
  std::string_view name;
};

}  // namespace Engine
