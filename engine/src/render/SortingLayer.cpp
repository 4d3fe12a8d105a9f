// The sorting layer table: ids are stable, values follow the defined order.
#include "engine/SortingLayer.h"

#include <algorithm>

namespace Engine {
namespace {
// Maps layer names to ids and ids to drawing positions, in one table shared by the whole process.
// An id is an index into names, which only grows, while ordered may be rearranged; Reorder then
// recomputes values from both and must follow each change to either list.
struct Table {
  std::vector<std::string> names{"Default"};  // by id
  std::vector<int> values{0};                 // by id
  std::vector<std::string> ordered{"Default"};
};
Table& T() {
  static Table t;
  return t;
}
void Reorder() {
  Table& t = T();
  t.values.assign(t.names.size(), 0);
  for (size_t id = 0; id < t.names.size(); ++id) {
    auto it = std::find(t.ordered.begin(), t.ordered.end(), t.names[id]);
    // Relies on each known name being in ordered. With the order Back, Default, Front set on a
    // fresh table, ids 0, 1, 2 (Default, Back, Front) get values 1, 0, 2.
    t.values[id] = static_cast<int>(it - t.ordered.begin());
  }
}
}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& namesBackToFront) {
  Table& t = T();
  t.ordered = namesBackToFront;
  if (std::find(t.ordered.begin(), t.ordered.end(), "Default") == t.ordered.end()) {
    // A list that omits Default gets it at the very back.
    t.ordered.insert(t.ordered.begin(), "Default");
  }
  for (const std::string& n : t.ordered) {
    if (std::find(t.names.begin(), t.names.end(), n) == t.names.end()) t.names.push_back(n);
  }
  // Layers known by id but no longer listed go to the front-most places.
  for (const std::string& n : t.names) {
    if (std::find(t.ordered.begin(), t.ordered.end(), n) == t.ordered.end()) t.ordered.push_back(n);
  }
  Reorder();
}

const std::vector<std::string>& SortingLayer::Layers() { return T().ordered; }

int SortingLayer::NameToID(std::string_view name) {
  Table& t = T();
  if (name.empty()) return 0;
  auto it = std::find(t.names.begin(), t.names.end(), name);
  if (it != t.names.end()) return static_cast<int>(it - t.names.begin());
  // An unknown name is registered on first use, as the front-most layer, so a lookup can change
  // the table.
  t.names.emplace_back(name);
  t.ordered.emplace_back(name);
  Reorder();
  return static_cast<int>(t.names.size() - 1);
}

std::string SortingLayer::IDToName(int id) {
  const Table& t = T();
  return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<size_t>(id)] : "Default";
}

int SortingLayer::GetLayerValueFromID(int id) {
  const Table& t = T();
  // An unknown id gets the back-most place.
  return id >= 0 && id < static_cast<int>(t.values.size()) ? t.values[static_cast<size_t>(id)] : 0;
}

}  // namespace Engine
