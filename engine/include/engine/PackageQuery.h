// Whether another application is installed on this machine. On the desktop an application
// counts as installed when its desktop entry ("<package>.desktop") is in one of the XDG
// application folders and is not marked hidden.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class PackageQuery {
 public:
  // False for a name that is not a package name (letters, digits, "._-", not starting with a
  // dot); false with the reason in `error` when a folder cannot be read.
  static bool IsInstalled(const std::string& packageName, std::string* error = nullptr);
  // $XDG_DATA_HOME/applications (else ~/.local/share/applications), then
  // <dir>/applications for each of $XDG_DATA_DIRS (else /usr/local/share:/usr/share).
  static std::vector<std::string> ApplicationFolders();
  static bool IsPackageName(const std::string& name);
};

}  // namespace Engine
