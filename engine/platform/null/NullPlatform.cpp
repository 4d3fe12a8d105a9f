// Headless platform: simulated clock, injected events.
#include "NullPlatform.h"

#include <cstdlib>
#include <filesystem>

namespace Engine {

// Takes the base folder from XDG_DATA_HOME, then HOME, then the working directory, treating an
// empty variable as unset. A creation error goes to ec and the path is returned regardless;
// NullPlatform keeps the result.
std::string DefaultUserDataFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.local/share";
  else base = ".";
  std::string folder = base + "/Zorvan/GuitarGame/";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::string NullPlatform::UserDataFolder() {
  if (dataFolder_.empty()) dataFolder_ = DefaultUserDataFolder();
  return dataFolder_;
}

}  // namespace Engine
