// The installed check over the desktop's application entries.
#include "engine/PackageQuery.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MAX_PACKAGE_NAME = 255;
constexpr std::size_t MAX_ENTRY_LINES = 2000;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// "Hidden=true" in the [Desktop Entry] group means the entry was deleted by the user.
bool IsHiddenEntry(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  bool inMainGroup = false;
  for (std::size_t n = 0; n < MAX_ENTRY_LINES && std::getline(in, line); ++n) {
    std::string_view l = Trim(line);
    if (l.empty() || l.front() == '#') continue;
    if (l.front() == '[') {
      inMainGroup = l == "[Desktop Entry]";
      continue;
    }
    if (!inMainGroup || !l.starts_with("Hidden")) continue;
    std::string_view rest = Trim(l.substr(6));
    if (!rest.empty() && rest.front() == '=') return Trim(rest.substr(1)) == "true";
  }
  return false;
}

}  // namespace

bool PackageQuery::IsPackageName(const std::string& name) {
  if (name.empty() || name.size() > MAX_PACKAGE_NAME || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::vector<std::string> PackageQuery::ApplicationFolders() {
  std::vector<std::string> folders;
  std::string home = Env("XDG_DATA_HOME");
  if (home.empty() && !Env("HOME").empty()) home = Env("HOME") + "/.local/share";
  if (!home.empty()) folders.push_back(home + "/applications");
  std::string dirs = Env("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) folders.push_back(dirs.substr(start, end - start) + "/applications");
    start = end + 1;
  }
  return folders;
}

bool PackageQuery::IsInstalled(const std::string& packageName, std::string* error) {
  if (!IsPackageName(packageName)) return false;
  // The entry is found by comparing the names a folder lists, so the name from the catalogue
  // never becomes part of a path that is opened.
  const std::string wanted = packageName + ".desktop";
  for (const std::string& folder : ApplicationFolders()) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    fs::directory_iterator it(folder, ec);
    if (ec) {
      if (error) *error = folder + ": " + ec.message();
      return false;
    }
    for (const fs::directory_entry& entry : it) {
      if (entry.path().filename().string() != wanted) continue;
      if (!entry.is_regular_file(ec)) continue;
      // The first folder that has the entry decides, as the desktop's own lookup does.
      return !IsHiddenEntry(entry.path());
    }
  }
  return false;
}

}  // namespace Engine
