// Escaping outside text for use inside a web address.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

// A path for an address: every byte but letters, digits, "-._~" and "/" becomes %XX, so that
// spaces, "?", "#" and non-ASCII text stay part of the path and the folders keep their slashes.
std::string EscapeUriPath(std::string_view path);
// One component (a query value, a name inside a path): "/" is escaped too.
std::string EscapeUriComponent(std::string_view text);
// True when the path has a "." or ".." segment, which would climb out of where it is meant to be.
bool HasDotSegment(std::string_view path);

}  // namespace Engine
