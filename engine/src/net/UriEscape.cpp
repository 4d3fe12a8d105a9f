// Percent-escaping of paths and components.
#include "engine/UriEscape.h"

namespace Engine {

namespace {

// The ranges are spelled out because isalnum follows the locale; here each byte above 0x7F is
// escaped.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string Escape(std::string_view text, bool keepSlash) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // HEX is indexed with this value, so it must be unsigned: as a negative char, byte 0xE9 would
    // index before the table. Unsigned, it gives digits 14 and 9, hence "%E9".
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c) || (keepSlash && c == '/')) {
      out += ch;
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string EscapeUriPath(std::string_view path) {
  return Escape(path, true);
}
std::string EscapeUriComponent(std::string_view text) {
  return Escape(text, false);
}

bool HasDotSegment(std::string_view path) {
  std::size_t start = 0;
  // A backslash separates segments too. For "a/.." the first segment ends at 1, the next starts at
  // 2 and matches.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace Engine
